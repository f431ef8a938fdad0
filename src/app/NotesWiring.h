#pragma once
// The notes page in the left panel: made over the panel's first page, read at start, saved when
// the program closes; "&Jegyzetek" (Ctrl+F2) shows and hides it, and entering a document that
// has a note says so in a tip.
#include <QObject>

class MainWindow;
class NotesPanel;

class NotesWiring : public QObject
{
public:
    explicit NotesWiring(MainWindow& window);

    NotesPanel* panel() const { return m_panel; }
    // The active document changed.
    void documentEntered();

private:
    bool notesPageShown() const;

    MainWindow& m_window;
    NotesPanel* m_panel = nullptr;
};
