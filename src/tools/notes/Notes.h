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

class Notes : public QObject
{
public:
    Notes(WindowHost& host, QObject* parent);

    // The notes file of setting 9: a bare name lies in the data folder's "Data" folder.
    static QString resolveFile(const QString& setting);
    // The notes file in use. The settings must have been read: the file is resolved and read
    // then (the start reads it at its notes step, or the first use does).
    QString filePath();
    void readFile();
    // The notes live in another file from now on (the options moved the old one there).
    void setFilePath(const QString& path);
    // SaveNotesFile: the page's notes into the file; the error text, empty on success. Notes
    // never shown cannot have changed: nothing is written then.
    QString save(bool report);
    // The save of the close: a failure is not asked about but kept, the notes in a copy of their
    // own. The line of the failed-saves list ("- why (notes file)", and where the copy is),
    // empty when nothing failed.
    QString saveAtClose();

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
    bool hasNoteFor(const QString& path);

    WindowHost& m_host;
    QPointer<QWidget> m_page; // of the left panel, holding the notes page once made
    QString m_path;
    bool m_read = false;
    QString m_text; // the notes read at start, until the page is made
    MadeOnFirstUse<NotesPanel> m_panel;
};
