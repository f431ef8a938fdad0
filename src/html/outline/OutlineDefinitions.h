#pragma once
// The language definitions the structure parse reads, taken from the program's definitions.
#include <QList>
#include <QString>

#include "html/outline/OutlineLanguage.h"

class LangDefinitions;

namespace OutlineDefinitions {
// What the editing mode parses: "HTML" the definition of "html", "XML" of "<xml", "PHP" of
// "<?php", "STYLE" of "<style", "SCRIPT" of "<script". The automatic and highlighter modes take
// the language of the document's file type, a page when it has none. Empty: the mode has no
// definition to parse with (the general mode, a language the overview does not know).
QString keyForMode(LangDefinitions& defs, const QString& modeCaption, const QString& fileName);
// The definition of the language whose block begins with `key`, else of the language of that
// name. Its name is empty when there is none, or when it holds fewer than two values.
OutlineLanguage resolved(LangDefinitions& defs, const QString& key);
// Every language of the definitions, for the blocks embedded in a page.
QList<OutlineLanguage> allLanguages(LangDefinitions& defs);
} // namespace OutlineDefinitions
