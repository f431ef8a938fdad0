#pragma once
// Template variables and file tags as the program fills them: the caller hands in what it knows
// of the active document; the document folder, the clipboard and the settings come from here.
#include <QString>

#include "utils/TemplateVars.h"

// expandTemplateVariables with `values` completed where the text uses them: the document folder
// (documentBaseFolder of the saved file), the clipboard's text, and the general language
// ("<w[130]>") counted as none.
QString fillTemplateVariables(const QString& text, TemplateValues values);

// composeFileTag against the active saved document's folder, with the quoting of settings 147
// and 148 and the address prefixes of setting 354. Measuring a picture says so (e[60]); one
// that cannot be read is reported (m[158]) and gets zero sizes.
QString buildFileTag(const QString& file, const QString& linkText, bool nameAsText, bool relative, bool noMeasuring, bool forceLink,
                     const QString& activeSavedFile, const CodeTemplateLookup& templates = {});
