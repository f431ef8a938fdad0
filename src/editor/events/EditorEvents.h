#pragma once
// What every document editor does on its own while the user types, points and clicks: the
// typing aids (closing pairs, end tags, Tab pairs, indentation, numeric-pad 5), Ctrl+hover and
// Ctrl+click on links and click actions, the middle button, gutter and double clicks, and the
// marks painted over the visible lines (the element around the caret, the bracket pair, links,
// the highlighted text) with the floating label of the open tag and the word timer.
// One instance serves every editor of the main window; the host gives what lies outside.
#include <QHash>
#include <QObject>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "editor/control/EditorKeyHook.h"
#include "editor/control/TextCoord.h"

class DocEditor;
class LangDefinitions;
class LinkRunner;
class LinkTargets;

class EditorEventHost
{
public:
    virtual ~EditorEventHost() = default;
    virtual DocEditor* activeEditor() const = 0;
    virtual bool startupDone() const = 0;
    // The folder relative link targets are read against ("" for a new document).
    virtual QString documentFolder() const = 0;
    virtual LinkTargets& linkTargets() = 0;
    // Panel 0 while Ctrl is held over the text.
    virtual void showMousePosition(const QString& text) = 0;
    virtual void runCompletion() = 0;
    // The clip library's activating character ("" without one) and its clips.
    virtual QString clipTrigger() const = 0;
    virtual bool hasClip(const QString& name) const = 0;
    virtual void insertClip(const QString& name) = 0;
    virtual void showClipLibraries() = 0;
    // Opens the tag list when one of its entries begins with `word`.
    virtual void offerTagList(const QString& word) = 0;
    // Re-edits the selected tag in its dialog.
    virtual void reeditSelectedTag() = 0;
    // Whether a word selected by a double click or numeric-pad 5 is replaced by the clipboard.
    virtual bool replacesSelectionWithClipboard() const = 0;
    virtual void focusDocument() = 0;
};

class EditorEvents : public QObject, public IEditorKeyHook
{
    Q_OBJECT
public:
    // Indicators of the marks (QScintilla leaves 8-31 to the program).
    // AutoEndTag marks the end tags the program put in, which a typed one takes the place of;
    // InsertedCloser the closing brackets and quotes it put in, which a typed one steps over.
    enum Indicator {
        TagMark = 20,
        LinkText = 21,
        LinkLine = 22,
        HighlightBox = 23,
        HighlightText = 24,
        AutoEndTag = 25,
        InsertedCloser = 26
    };
    // Whether the character at `index` is a closer the program put in after its opener.
    static bool isInsertedCloser(const DocEditor* editor, int index);

    EditorEvents(LangDefinitions& defs, EditorEventHost& host, QObject* parent = nullptr);
    ~EditorEvents() override;

    void attach(DocEditor* editor);

    // ---- the highlighted text
    QString highlightedText() const { return m_highlight; }
    // Every visible occurrence is painted; "" removes the highlight.
    void highlightText(const QString& text);
    // The colours the highlighted text is painted in (colour values with red in the low byte).
    void setHighlightColours(long background, long foreground);
    // Alt+F1 / Alt+F2: the previous or next occurrence of the highlighted text is selected.
    bool stepToOccurrence(bool backward);

    // Indents (unindents) the selected lines; without a selection the caret's line when
    // `caretLine` is set, else nothing. False when nothing changed.
    static bool indentLines(DocEditor* editor, bool unindent, bool caretLine = false);

    // ---- from the status change
    // Arms the word timer when the caret moved since it was last armed.
    void caretMoved(DocEditor* editor);
    // The floating label follows the caret; a pending hide runs now.
    void moveTagLabel(DocEditor* editor);
    QLabel* tagLabel() const { return m_label; }
    bool wordTimerArmed() const { return m_wordTimer.isActive(); }
    int wordTimerTicks() const { return m_wordTicks; }

    // Settings read again (after the options dialog saved).
    void reloadSettings();
    // Marks of the editor computed now (normally after each update of its view).
    void refreshMarks(DocEditor* editor);

    // ---- the handlers, public for the tests that drive them
    bool filterKey(DocEditor* editor, QKeyEvent* event) override;
    void keyProcessed(DocEditor* editor, QKeyEvent* event) override;
    void keyReleased(DocEditor* editor, QKeyEvent* event);
    void mouseMoved(DocEditor* editor, const QPoint& viewportPos, Qt::KeyboardModifiers modifiers);
    void clicked(DocEditor* editor, Qt::KeyboardModifiers modifiers, bool mouseInside);
    void doubleClicked(DocEditor* editor, Qt::KeyboardModifiers modifiers);
    void gutterClicked(DocEditor* editor, int line);
    QString clickAction(DocEditor* editor) const { return m_clickAction.value(editor); }
    // Keys through the aids and the editor, as typing does (tests and the column edit).
    void typeKey(DocEditor* editor, QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DocEditor* editorOf(QObject* watched) const;
    bool htmlOrXml() const;
    QString keyLanguage(bool forTab) const;
    bool closingPair(DocEditor* e, QChar key);
    static bool escapedAtCaret(const DocEditor* e);
    static bool pairsHere(const DocEditor* e, QChar key);
    bool stepOverInsertedCloser(DocEditor* e, QChar key);
    bool dropEmptyPair(DocEditor* e);
    void insertEndTag(DocEditor* e, const QString& endTag);
    QString pendingEndTag(DocEditor* e, QChar key);
    void dropTypedOverEndTag(DocEditor* e);
    bool tabPair(DocEditor* e);
    void numpadFive(DocEditor* e, Qt::KeyboardModifiers modifiers);
    void wordActions(DocEditor* e, bool ctrl);
    void wordTimerTick();
    void paintTagMarks(DocEditor* e, bool& labelShown);
    void paintBracket(DocEditor* e);
    void paintLinks(DocEditor* e);
    void paintHighlight(DocEditor* e);
    void showTagLabel(DocEditor* e, const QString& text);
    void setupIndicators(DocEditor* e);
    void scheduleMarks(DocEditor* e);
    LinkRunner linkRunner() const;

    LangDefinitions& m_defs;
    EditorEventHost& m_host;
    QList<QPointer<DocEditor>> m_editors;
    QString m_highlight;
    long m_highlightBack = 0x00FFFF; // yellow
    long m_highlightFore = 0x800000; // navy
    QHash<DocEditor*, QString> m_clickAction;
    QHash<DocEditor*, QString> m_pendingEndTag;
    QPointer<DocEditor> m_marksFor;
    // What the marks were last computed for: filling indicators may report an update of the
    // view again, which must not compute them once more.
    struct ViewState
    {
        const DocEditor* editor = nullptr;
        BufferCoord caret{-1, -1}, selectionStart{-1, -1}, selectionEnd{-1, -1}; // the anchor follows from these
        long firstLine = -1, lines = -1;
        quint64 changes = 0;
        bool operator==(const ViewState&) const = default;
    };
    ViewState viewStateOf(const DocEditor* e) const;
    ViewState m_markedView;
    quint64 m_changes = 0;
    QTimer m_marksTimer;
    QTimer m_wordTimer;
    int m_wordTicks = 0;
    int m_lastCaretX = -1;
    int m_lastCaretY = -1;
    QPointer<QLabel> m_label; // lives on the viewport of the editor it last showed on
    QTimer m_labelTimer;
    QString m_lastLabelText;
    // Settings read at start and after the options saved.
    bool m_linksClickable = true;
    QString m_linkPrefixes;
};
