#pragma once
// A completion list bound to one or more document editors: a popup under the caret with
// formatted entries (FormattedText), a title, trigger characters with a timer, and its own
// handling of the keys typed while it shows.
//
// While the list shows, the editor keeps the focus and hands its keys here first:
// arrows and page keys move in the list; Enter and Tab complete (when the options say so);
// Esc cancels; a blank cancels and is typed; another printable character completes when it
// is an end-of-token character (never ".()[]{}"), else it is typed and narrows the list;
// control characters go to the editor.
#include <QKeySequence>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "editor/control/EditorKeyHook.h"

class DocEditor;
class CompletionPopup;

class CompletionProposal : public QObject, public IEditorKeyHook
{
    Q_OBJECT
public:
    enum Option {
        LimitToMatchedText = 1, // hide entries that do not start with the typed text
        UsePrettyText = 2,      // entries are formatted text
        UseInsertList = 4,      // the insert list gives the inserted text
        CompleteWithTab = 8,
        CompleteWithEnter = 16,
        CaseSensitive = 32,
    };

    explicit CompletionProposal(QObject* parent = nullptr);
    ~CompletionProposal() override;

    // Lists: shown (formatted) entries, inserted texts, and the format list kept beside them.
    QStringList itemList;
    QStringList insertList;
    QStringList formatList;
    void clearLists();
    void addItem(const QString& shown, const QString& insert = QString(), const QString& format = QString());

    QString title;
    int width = 260;
    int linesInWindow = 8;
    QString triggerChars;
    int timerInterval = 500;
    bool timerEnabled = true;
    QString endOfTokenChars = QStringLiteral("()[]. ");
    int options = LimitToMatchedText | UsePrettyText | UseInsertList | CompleteWithTab | CompleteWithEnter;
    QKeySequence shortCut;
    int tag = 0;
    // The widest text of each column ("\column{}" aligns to it); empty columns are measured.
    QStringList columnSamples;
    QFont font;

    // What the list's owner decides while it works; without one the list opens whenever it has
    // entries, inserts the entry's text and handles every key itself.
    class Handler
    {
    public:
        virtual ~Handler() = default;
        // Before the list opens (x, y: below the caret on the screen): may refill the lists and
        // change the input; false keeps the list closed.
        virtual bool prepareList(QString& currentInput, int x, int y) = 0;
        // The value about to be inserted; an empty value inserts nothing.
        virtual void adjustInsert(QString& value, QChar endChar, int index) = 0;
        // Sees every key first while the list shows (F1, F2 ...); true when it handled the key.
        virtual bool keyDown(QKeyEvent* event) = 0;
    };
    void setHandler(Handler* handler) { m_handler = handler; }

    void addEditor(DocEditor* editor);
    void removeEditor(DocEditor* editor);
    DocEditor* editor() const;

    // Opens the list for the editor at its caret (the active one when null).
    bool activate(DocEditor* editor = nullptr);
    void cancel();
    void close();
    bool isVisible() const;
    // Completes with the selected entry; endChar (when not null) is typed after it.
    void complete(QChar endChar = QChar());

    QString currentString() const { return m_current; }
    // Entries now shown, as indexes into the lists; the selected one (-1 when none).
    QList<int> visibleEntries() const { return m_visible; }
    int selectedEntry() const;
    void setSelectedRow(int row);
    CompletionPopup* popup() const { return m_popup; }
    bool timerActive() const { return m_timer.isActive(); }

    bool filterKey(DocEditor* editor, QKeyEvent* event) override;
    void editorGoing(DocEditor* editor) override { removeEditor(editor); }
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The text an entry is matched and inserted by.
    QString insertText(int index) const;

signals:
    void shown();
    void closed();
    void cancelled();
    // After a completion: the value inserted (empty when nothing was) and the end character.
    void completed(const QString& value, QChar endChar, int index);
    // A character typed into the editor while the list shows.
    void characterTyped(QChar c);

private:
    void refilter();
    void typeIntoEditor(QKeyEvent* event);
    QString tokenBeforeCaret(DocEditor* ed, int& start) const;

    QList<QPointer<DocEditor>> m_editors;
    QPointer<DocEditor> m_editor;
    CompletionPopup* m_popup = nullptr;
    QTimer m_timer;
    QString m_current;
    int m_completionStart = 0; // UTF-16 index where the completed token begins
    QList<int> m_visible;
    Handler* m_handler = nullptr;
};
