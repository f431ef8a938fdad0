#pragma once
// What the "$...$" variables of a template read from the active document: its file, selection,
// word and line at the caret, and the language there. Without an editor they count as empty.
#include <QString>

#include "utils/TemplateVars.h"

class DocEditor;

TemplateValues documentTemplateValues(DocEditor* editor, const QString& fileName, const QString& language);
