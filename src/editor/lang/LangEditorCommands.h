#pragma once
// The editor commands built on the language definitions, working on any DocEditor:
// the selection and jump commands, the open/end tag search, the element at the caret, the tag
// pair and the code formatter. The main window checks its own preconditions (an active HTML
// document, the closing flag) before calling these.
#include <QString>

#include "editor/lang/SelectionCommands.h"

class DocEditor;
class LangDefinitions;

namespace LangEditorCommands {

// mi_sel1 .. mi_goto8. `ctrlHeld`: "with delimiters" for the commands that support it; without
// it those show the tip about the Ctrl key.
bool runSelection(LangDefinitions& defs, DocEditor* editor, SelectionCommand cmd, bool ctrlHeld);

// Alt+Left (insertEndTag false) and Alt+Right: find the element still open before the caret;
// Alt+Right inserts its end tag (setting 183). Returns true when an open tag was found.
bool searchTag(LangDefinitions& defs, DocEditor* editor, bool insertEndTag);

// Ctrl+Shift+A: select the element around the caret.
bool selectActualTag(LangDefinitions& defs, DocEditor* editor);

// "<tag>" + selection + "</tag>"; without a selection the caret ends between the two tags.
void insertTagPair(DocEditor* editor, const QString& tag);

// Formats the selection, or the whole text, as `language`; one undoable step.
bool formatCode(LangDefinitions& defs, DocEditor* editor, const QString& language);

// The language at the caret of `editor` (detectLanguageAt); sets ActualProgLanguage.
QString detectLanguage(LangDefinitions& defs, DocEditor* editor, const QString& fileName, bool savedToFile);

// Highlighter colour (red in the low byte) of the character at 0-based `position`; the caret
// moves there. -1 when the editor has no highlighter.
int charColourAt(qint64 position, DocEditor* editor, bool foreground);
// Foreground colour of comments of the cleaning highlighters: style sheets or HTML pages.
int commentColour(bool fromCss);

// Text of the copy items Tags 1-6 of the editor's context menu (line and column from 1).
QString copyFilePathText(int tag, const QString& fileName, int line, int column, const QString& lineText);

} // namespace LangEditorCommands
