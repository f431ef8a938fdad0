#pragma once
// Template variables between dollar signs ("$Date$", "$SeletedText$", ...) filled in from values
// the caller gathered (the active document, the clipboard) and from the system, and the HTML
// code that refers to a file.
#include <QString>
#include <functional>

#include "utils/TextSearch.h"

// What the variables of the active document and the desktop stand for.
struct TemplateValues
{
    bool hasDocument = false; // an editor is active; without one its values count as empty
    QString fileName;         // its file; empty for a new, unsaved document
    QString documentFolder;   // "$Path$" with a trailing "/"; "$PathFile$" without a document
    QString selectedText;
    QString wordAtCursor;
    QString wordAtMouse;
    QString actualLine;
    QString language; // the language at the caret; empty for the general one
    QString clipboardText;
};

// The variable list for pickers, one a line.
QString templateVariableList();
// Every variable is replaced in one pass: text inserted for a variable is never expanded again.
// A variable is replaced (in any mix of case) only when the text holds it spelled exactly at
// least once.
QString expandTemplateVariables(const QString& text, const TemplateValues& values);

// Code template N with its "name=value|..." parameters filled in, and template N as it stands.
// Either may be left unset; it then gives an empty text.
struct CodeTemplateLookup
{
    std::function<QString(int number, const QString& parameters)> filled;
    std::function<QString(int number)> plain;
};

// What a file's tag is built from, read by the caller.
struct FileTagInputs
{
    QString documentFolder;  // relative addresses and pictures are taken against it
    QString browserPrefixes; // setting 354: addresses with these are never measured
    ValueQuoting quoting;    // settings 147 and 148
    CodeTemplateLookup templates;
};

struct FileTag
{
    QString code;
    bool measured = false;          // a picture was to be measured from its file
    bool unreadablePicture = false; // its file exists but gave no size: width and height are 0
};

// An img, script, PHP require, style-sheet link or a element for the file, by its kind, from
// code templates 20, 32, 33, 49 and 25/23. Empty code without an address.
FileTag composeFileTag(const QString& file, const QString& linkText, bool nameAsText, bool relative, bool noMeasuring, bool forceLink,
                       const FileTagInputs& inputs);
// name="value" (quoted as `quoting` says), one blank more with `space`; empty for no value.
QString attributeText(const QString& name, const QString& value, bool space, const ValueQuoting& quoting);
