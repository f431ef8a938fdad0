#pragma once
// Find next and find previous of the main window (F3, Shift+F3): they repeat the find window's
// last search in the active document without showing the window, the character-range search
// included; with nothing to repeat they open the window and tell it the direction.
#include <QString>

class ActiveDocument;
class DocEditor;
class FindCommands;
struct FindRequest;

class FindNextCommand
{
public:
    FindNextCommand(FindCommands& find, ActiveDocument& document);

    // One step of F3 (`backward` false) or Shift+F3; `caption` names the command in failures.
    void run(bool backward, const QString& caption);
    // The next character whose code lies in the range, from the selection: after a found
    // character forward, before it backward; line breaks are never found. False when none.
    static bool findCharacterInRange(DocEditor* editor, const QString& rangeText, bool backward, QString* found = nullptr);

private:
    void searchText(DocEditor* editor, const FindRequest& request, bool backward);

    FindCommands& m_find;
    ActiveDocument& m_document;
};
