#pragma once
// The main window's undo, redo, cut, copy, paste and select-all: each serves the control that
// has the keyboard focus. Controls with edit commands of their own (the clipboard history list,
// a file list) register a handler; plain text controls (line edits, combo boxes, memos, other
// editors) are served as they are; otherwise the command goes to the active document's editor,
// where cut and copy feed the clipboard history and paste may pass through the insert-text
// modifier.
#include <QHash>
#include <QString>
#include <QObject>
#include <QPointer>
#include <functional>

#include "core/commands/CommandId.h"
#include "editor/commands/InsertTextModifier.h"

class ActionRegistry;
class ActiveDocument;
class ClipboardHistory;
class PageCommands;
class DocEditor;
class EditorView;
class QWidget;

enum class EditCommand { Undo, Redo, Cut, Copy, Paste, PasteKeepingCaret, SelectAll };

class EditCommands : public QObject
{
    Q_OBJECT
public:
    EditCommands(ActiveDocument& document, ClipboardHistory& history, QObject* parent = nullptr);

    // The table's command of an edit command.
    static OwnedId<Area::Editor> commandOf(EditCommand command);
    // The table's edit commands and the two formatted copies run here (not while the program
    // closes), and the insert-text modifier's two ticks switch it. `pageTitle` gives what the
    // HTML copy's page is titled.
    void connectCommands(const ActionRegistry& actions, std::function<QString()> pageTitle);

    // A control with edit commands of its own; the handler returns true when it served the
    // command. The registration ends with the control.
    using Handler = std::function<bool(EditCommand)>;
    void addTarget(QWidget* control, Handler handler);
    // Asked before the active document when no focused control took the command: a page shown
    // in the active tab takes undo, redo, cut, copy and paste.
    void setPageCommands(PageCommands* pages) { m_pages = pages; }

    // Runs the command on the focused control (`focus`; the application's focus widget when
    // null), else on the active document.
    void run(EditCommand command, QWidget* focus = nullptr);

    // The insert-text modifier: while it is on, pasted text gets the texts around its lines.
    // `ask` (when set) may change the modification before it applies and returns false to paste
    // the text unchanged; it is not asked while `permanent` is on.
    struct Modifier
    {
        bool on = false;
        bool permanent = false;
        InsertTextModification modification;
    };
    Modifier& modifier() { return m_modifier; }
    void setModifierQuestion(std::function<bool(Modifier&)> ask) { m_askModifier = std::move(ask); }
    // The text as the modifier makes it for inserting at a caret that is (or is not) in column 1.
    QString modifiedForInsert(const QString& text, bool atLineStart, const QString& lineEnd = QStringLiteral("\r\n"));

    // Highlighted copies of the active editor's selection: as HTML code, or as RTF (with plain
    // text beside it). False without an editor or a selection.
    bool copyAsHtml(const QString& title);
    bool copyAsRtf();

    // The editor's line end as text ("\r\n", "\n" or "\r").
    static QString lineEndOf(const EditorView* editor);

    // Captions for the failure lines (the commands' captions).
    void setCaptions(const QString& copy, const QString& paste)
    {
        m_copyCaption = copy;
        m_pasteCaption = paste;
    }

signals:
    // A cut or copy in a document went into the clipboard history.
    void copyRecorded();
    // Paste found no text on the clipboard (an image, files ...).
    void nonTextPaste();
    // The active document is about to take a command (its completion lists close).
    void documentCommandStarting(DocEditor* editor);

private:
    bool runOnTarget(EditCommand command, QWidget* focus);
    bool runOnTextControl(EditCommand command, QWidget* focus);
    void runOnDocument(EditCommand command);
    void pasteIntoDocument(DocEditor* e, bool keepCaret);

    ActiveDocument& m_document;
    ClipboardHistory& m_history;
    QHash<QWidget*, Handler> m_targets;
    PageCommands* m_pages = nullptr;
    Modifier m_modifier;
    std::function<bool(Modifier&)> m_askModifier;
    QString m_copyCaption, m_pasteCaption;
};
