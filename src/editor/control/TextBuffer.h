#pragma once
// The text of one document, held in a Scintilla document of its own: read and written with or
// without an editor showing it. Every editor that shows the document shows this very text, so
// an edit in one is seen here and in the others. Besides the text it holds what belongs to the
// text rather than to a view of it: its undo history, the modified state and line-end mode, the
// styles a highlighter put on it and the marks that follow its edits (bookmarks, indicators).
//
// Positions are UTF-16 indexes of the text (as QString counts them, 0-based) or lines and
// columns (BufferCoord, 1-based, the column in UTF-16 units); Scintilla's UTF-8 bytes appear
// only where a call says so.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <Qsci/qscidocument.h>
#include <memory>
#include <optional>
#include <utility>

#include "editor/control/TextCoord.h"
#include "utils/LineEnd.h"

class QsciScintilla;
class ScintillaText;
class ScintillaView;

class TextBuffer : public QObject
{
    Q_OBJECT
public:
    explicit TextBuffer(QObject* parent = nullptr);
    ~TextBuffer() override;

    // Grows with every change of the text, so that a value kept beside something computed from
    // the text tells whether it is stale. Edits an editor makes inside its update bracket count
    // at the bracket's end.
    quint64 revision() const { return m_revision; }

    // ---- Reading
    QString text() const; // the whole text, NUL characters and a leading U+FEFF included
    // The bytes (UTF-8, NUL bytes and all) read in place: valid until the text next changes.
    QByteArray bytes() const;
    // The same bytes in the two parts they lie in, before and after the editor's room for
    // insertions: reading the whole text at once moves that room to the end (for a big text,
    // a copy of all of it, and again at the next key typed far from the end).
    std::pair<QByteArrayView, QByteArrayView> textParts() const;
    qsizetype length() const; // in bytes
    bool isEmpty() const { return length() == 0; }
    int lineCount() const;
    QString lineText(int line) const; // without its line end; "" outside the text
    int textLength() const;           // in UTF-16 units
    QString textRange(int index, int length) const;
    // The text from the start to a position, and `units` UTF-16 units from a position on (across
    // line ends): asked by line and column, they need no index counted from the text's start.
    QString textBefore(BufferCoord c) const;
    QString textAfter(BufferCoord c, int units) const;
    // The word (letters, digits, "_") at or just left of a position; "" when none.
    QString wordAt(BufferCoord c) const;
    BufferCoord wordStartAt(BufferCoord c) const;
    BufferCoord wordEndAt(BufferCoord c) const;
    // Some line is longer than this many bytes (its line end counted).
    bool hasLineLongerThan(int bytes) const;
    // Whether the text holds `what`, read in place where the bytes can tell.
    bool contains(const QString& what, Qt::CaseSensitivity cs) const;

    // ---- Positions (UTF-16 index <-> Scintilla byte position, line and column)
    int byteFromIndex(int index) const; // an index inside a surrogate pair maps to its start
    int indexFromByte(int bytePos) const;
    int indexFromCoord(BufferCoord c) const; // column clamped to the line's end
    BufferCoord coordFromIndex(int index) const;
    int byteFromCoord(BufferCoord c) const; // column clamped to the line's end
    BufferCoord coordFromByte(int bytePos) const;

    // ---- Writing
    // A whole new text, and more at its end: no undo step (the undo history goes). Both write
    // a read-only text too, as a program's own fill.
    void setText(const QString& text);
    void append(const QString& text);
    void clear();                                    // the whole text goes, as one undo step
    void setLineText(int line, const QString& text); // replaces the line, not its line end
    // Replaces length units at index as one edit; the undo history keeps it.
    void replaceRange(int index, int length, const QString& text);
    // An edit made by a command: `length` bytes from `start` become `utf8`, one undo step.
    void replace(qsizetype start, qsizetype length, QByteArrayView utf8);
    // Replaces every occurrence of search in [start, start + length) as one undo step, reading
    // the text in place; returns the number replaced. Ignoring case, only a search text of ASCII
    // characters is found in the bytes: nullopt for any other, and nothing changes.
    std::optional<int> replaceLiteralMatches(int start, int length, const QString& search, const QString& replacement,
                                             Qt::CaseSensitivity cs);
    // Replaces the matches (offset, length) of rangeText, the text from index start, as one undo step.
    void replaceMatches(int start, const QString& rangeText, const QList<std::pair<qsizetype, qsizetype>>& matches,
                        const QString& replacement);
    void convertLineEnds(LineEnd end); // every line end of the text becomes this one
    // One undo step for the edits between the two.
    void beginUndoAction();
    void endUndoAction();
    bool canUndo() const;
    bool canRedo() const;
    void clearUndo();

    // ---- Loading
    // A whole new text from a file, every byte of it (NUL bytes too): no undo step, at its save
    // point; the editors that show it take it quietly, as a new text, their carets at the start.
    void load(QByteArrayView utf8);
    // The same in pieces of whole characters (a big text filled between the window's events):
    // room for all of it first, no notice until endLoad.
    void beginLoad(qsizetype totalBytes);
    // Makes the room beginLoad makes, and nothing else: no notice, no paint, no Qt call. The only
    // call allowed from another thread, while an editor shows the text and nothing else uses
    // either (touching that much fresh memory can take seconds, which the window must not wait).
    void reserveLoad(qsizetype totalBytes);
    void appendLoad(QByteArrayView utf8);
    void endLoad();

    // ---- State
    // Changed since the save point, or marked so until the next save.
    bool isModified() const;
    void setModified(bool modified);
    // Hands over the mark set by a command (to a view that carries it from now on).
    bool takeModifiedMark();
    // The user may not edit the text, in any view (an editor's setReadOnly says so).
    bool isReadOnly() const;
    // The end a new line gets, in every view.
    LineEnd lineEndMode() const;
    void setLineEndMode(LineEnd end);

    // ---- Marks that follow edits
    // Ten bookmarks, 0-9, each at a column and line that follow edits of the text above.
    void setBookmark(int n, BufferCoord at);
    std::optional<BufferCoord> bookmark(int n) const;
    void clearBookmark(int n);
    // Marked ranges (matching tags, highlighted words, misspellings) in Scintilla indicators
    // 8-31; an editor's look says how each shows (EditorLook::setIndicatorLook).
    void fillIndicator(int indicator, int index, int length);
    void fillIndicator(int indicator, BufferCoord from, int length); // from a line and column on
    void clearIndicator(int indicator);
    bool indicatorAt(int indicator, int index) const;
    bool indicatorAt(int indicator, BufferCoord c) const;
    // The highlighter's style of the character at an index; one style per UTF-16 unit of a range
    // (both halves of a surrogate pair carry it).
    int styleAt(int index) const;
    QList<int> stylesOf(int index, int length) const;

signals:
    // The text left or came back to its save point.
    void modificationChanged(bool modified);

private:
    // Editors show the text: each attaches its view (DocEditor::setBuffer).
    friend class DocEditor;
    // The view shows this text from now on.
    void showIn(ScintillaView& view);
    // This buffer takes the text the view holds (an editor filled before its document had a
    // view), and the view shows it from now on.
    void adoptFrom(ScintillaView& view);
    bool shownIn(const ScintillaView& view) const;

    // Scintilla is reached only through a view. An editor that shows the text answers for it;
    // while none does, a hidden view of the buffer's own that never paints (a whole editor's
    // worth of memory, so it goes again as soon as an editor shows the text).
    QsciScintilla& answering() const;
    ScintillaText reading() const;
    QsciScintilla* editorView() const;          // the first editor still showing the text
    QList<ScintillaView*> showingViews() const; // the editors' views that show the text
    void follow(QsciScintilla& view);           // the save point's notices and the changes, from that view
    void dropCarrier();
    // Several edits as one undo step, every editor quiet until the end.
    void beginEdit();
    void endEdit();
    void changed() { ++m_revision; }

    mutable long m_documentPointer = 0;
    QList<QPointer<QsciScintilla>> m_views;
    mutable std::unique_ptr<QsciScintilla> m_carrier;
    // The line-end mode last known: a carrier made after the editors went puts its own on the
    // text otherwise.
    mutable long m_eolMode = -1;
    bool m_forcedModified = false;
    bool m_loadingReadOnly = false;
    quint64 m_revision = 0;
    int m_bookmarkHandle[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int m_bookmarkColumn[10] = {};
    // Holds the Scintilla document, shown by a view or not (empty until a view first shows it).
    // Declared last, so it lets go first, while the carrier is still there.
    QsciDocument m_document;
};
