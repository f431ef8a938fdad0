#pragma once
// What choosing an item of the editor-mode menu changes: the menu caption, the document's
// remembered mode, the language at the caret with its case rule, the completion trigger, the
// clip library and the reference book. Plain logic; the menu applies the results.
#include <QChar>
#include <QString>

struct LangModeChoice
{
    bool openDefinitions = false; // the "Beállítások" item: open Data/programmodes.ini
    QString menuCaption;
    QString documentMode;    // column 15 of the document's history row ("" = general)
    QString language;        // ActualProgLanguage afterwards
    QChar completionTrigger; // null: unchanged
    QString clipLibrary;     // Patterns/<Clip_Filename>.cde when it exists and is not locked
    QString chmPath;         // the reference book; empty: unchanged
    QString chmCaption;
    bool caseSensitive = false;
};

class LangDefinitions;

namespace LangModeChooser {
// `caption` and `tag` of the chosen item; `clipListLocked`: the clips panel keeps its list.
LangModeChoice choose(LangDefinitions& defs, const QString& caption, int tag, bool clipListLocked);
} // namespace LangModeChooser
