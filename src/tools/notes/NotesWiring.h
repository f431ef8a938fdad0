#pragma once
// The notes page in the left panel: in place of the panel's first page, the notes file read at
// start, saved when the program closes; "&Jegyzetek" (Ctrl+F2) shows and hides it, and entering
// a document that has a note says so in a tip. The page's controls are made when it first comes
// forward in the shown panel or one of its commands needs them; until then the notes read at
// start answer which documents have one.
#include <QObject>
#include <QPointer>
#include <QString>

#include "core/widgets/MadeOnFirstUse.h"

class NotesPanel;
class WindowHost;
class QWidget;

class NotesWiring : public QObject
{
public:
    NotesWiring(WindowHost& host, QObject* parent);

    // Makes the page.
    NotesPanel* panel() const;
    // The page when it was made, nullptr else: nothing else can have changed the notes.
    NotesPanel* madePanel() const;
    // The active document changed.
    void documentEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NotesPanel* makePanel();
    bool notesPageShown() const;
    bool hasNoteFor(const QString& path) const;

    WindowHost& m_host;
    QPointer<QWidget> m_page; // of the left panel, holding the notes page once made
    QString m_path;
    QString m_text; // the notes read at start, until the page is made
    MadeOnFirstUse<NotesPanel> m_panel;
};
