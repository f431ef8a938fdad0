#pragma once
// Template variables between dollar signs ("$Date$", "$SeletedText$", ...) filled in from the
// editor, the clipboard and the system, and the HTML code that refers to a file.
#include <QString>

// With `listOnly` the variable list for pickers, one a line. Otherwise every variable is
// replaced in one pass: text inserted for a variable is never expanded again. A variable is
// replaced (in any mix of case) only when the text holds it spelled exactly at least once.
QString ExpandTemplateVars(const QString& text, bool listOnly = false);

// An img, script, PHP require, style-sheet link or a element for the file, by its kind, from
// code templates 20, 32, 33, 49 and 25/23. Empty without an address.
QString BuildFileTag(const QString& file, const QString& linkText, bool nameAsText, bool busyPane, bool relative,
                     bool noMeasuring, bool forceLink);
// name="value" (quoted by settings 147 and 148), one blank more with `space`; empty for no value.
QString AttributeText(const QString& name, const QString& value, bool space);
// Replaces the active editor's selection and leaves the inserted text selected.
void InsertAndSelect(const QString& text);
