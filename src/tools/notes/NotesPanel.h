#pragma once
// The notes page of the left panel: one free-text memo of notes, general ones and ones tied to a
// document by the heading "[name path]", kept in the notes file of setting 9. Its tool bar saves,
// starts a note, deletes the note at the caret and finds (or makes) the active document's note;
// the section list jumps to a heading.
#include <QHash>
#include <QWidget>

class ActiveDocument;
class Help;
class QAction;
class QComboBox;
class QMenu;
class QPlainTextEdit;

class NotesPanel : public QWidget
{
    Q_OBJECT
public:
    // `document`: whose note the panel finds and whose selection heads a new note; `help` (may be
    // null) opens the panel's help page.
    NotesPanel(const QString& filePath, ActiveDocument& document, Help* help, QWidget* parent = nullptr);

    QString filePath() const { return m_path; }
    // The notes now live in another file (moved there): saving writes that one.
    void setFilePath(const QString& path);
    QPlainTextEdit* memo() const { return m_memo; }
    QComboBox* sections() const { return m_sections; }
    QAction* command(const QString& name) const;

    // Reads the notes file into the memo; false when it exists but could not be read (then the
    // memo stays empty and the file is never written over).
    bool load();
    // SaveNotesFile: the memo into the file (an empty memo deletes it). Returns the error text,
    // empty on success; with `report` a failure is shown in a dialog. `reason` gets why it failed.
    QString save(bool report, QString* reason = nullptr);
    // mi_memonew: a heading of the document's selection (its first 100 characters).
    void newNote();
    // mi_memodel: the note at the caret goes, heading and all.
    void deleteNote();
    // mi_memsearch: the caret goes below the active document's heading. As a command a missing
    // heading is made (a general one for a document never saved) and the memo takes the focus.
    // False when nothing was found or made.
    bool searchNote(bool asCommand);
    // Whether the memo holds the note of this file.
    bool hasNoteFor(const QString& path) const;
    // The memo's popup (pFeljegyzes), made for the memo's state now: undo, redo, cut, copy,
    // paste and select all, each listed only when it can be done.
    QMenu* makePopup();
    // A section chosen: the caret goes to the line below its heading, the heading on top.
    void jumpToSection(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A command looks for the document's note: the notes page comes forward, the panel opens.
    void showRequested();

private:
    QAction* addCommand(const QString& name, const QString& caption, const QString& icon);
    void putCaretBelowLine(int line);
    void refillSections();

    QString m_path;
    ActiveDocument& m_document;
    Help* m_help;
    QPlainTextEdit* m_memo = nullptr;
    QComboBox* m_sections = nullptr;
    bool m_unreadable = false;
    QMenu* m_popup = nullptr;
    QHash<QString, QAction*> m_commands; // the page's own buttons, by object name
};
