/*
 * Keeps one document's text alive and editable whether or not an editor shows it. Scintilla
 * answers only through a widget, so reads and writes go through answering(), which picks the
 * hidden carrier, a view showing the text, or a carrier made on the spot. showIn() and adoptFrom()
 * tie a view to the buffer and then drop the carrier; follow() turns the views' signals into the
 * buffer's own. Callers speak in text indexes, line and column pairs or raw UTF-8 offsets, and
 * ScintillaText converts between them. A load runs beginLoad(), appendLoad() as often as needed,
 * then endLoad(), which gives back the read-only flag and the undo history.
 */
#include "editor/control/TextBuffer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <Qsci/qsciscintilla.h>

#include "editor/control/ByteEdits.h"
#include "editor/control/ScintillaText.h"
#include "editor/control/ScintillaView.h"
#include "utils/EncodingDetect.h"

namespace {
using B = QsciScintillaBase;

// Scintilla's line-end modes by the end they give.
constexpr struct
{
    LineEnd end;
    int mode;
} kModes[] = {
    {LineEnd::CRLF, QsciScintilla::SC_EOL_CRLF}, {LineEnd::LF, QsciScintilla::SC_EOL_LF}, {LineEnd::CR, QsciScintilla::SC_EOL_CR}};

// An end that is not in the table falls back to CRLF, the same fallback lineEndMode() uses in the
// other direction.
int scintillaMode(LineEnd end)
{
    for (const auto& m : kModes)
        if (m.end == end)
            return m.mode;
    return QsciScintilla::SC_EOL_CRLF;
}

constexpr int kBufferBookmarkMarkerBase = 0; // markers 0-9 carry the ten bookmarks
} // namespace

TextBuffer::TextBuffer(QObject* parent) : QObject(parent)
{}

// A buffer whose m_documentPointer is still null has no document to let go of, so no widget is
// made for it here.
TextBuffer::~TextBuffer()
{
    // Scintilla lets go of a document through a view: with no editor showing the text, the
    // carrier is that view (without any, QScintilla would reach into an empty pool).
    if (m_documentPointer && !m_carrier && !editorView())
        answering();
}

// ---- the views ------------------------------------------------------------------------

QsciScintilla* TextBuffer::editorView() const
{
    // Being listed is not enough: a view may have been given another document since follow() added
    // it, so its present document pointer is compared. The QPointer is null once the widget has
    // been destroyed.
    for (const QPointer<QsciScintilla>& v : m_views)
        if (v && v->SendScintilla(QsciScintilla::SCI_GETDOCPOINTER) == m_documentPointer)
            return v;
    return nullptr;
}

// Narrower than editorView(): only ScintillaView has the update bracket and the held notices that
// beginEdit() and beginLoad() need, so a plain QsciScintilla is left out.
QList<ScintillaView*> TextBuffer::showingViews() const
{
    QList<ScintillaView*> views;
    for (const QPointer<QsciScintilla>& v : m_views)
        if (auto* view = qobject_cast<ScintillaView*>(v.data()); view && view->SendScintilla(B::SCI_GETDOCPOINTER) == m_documentPointer)
            views.append(view);
    return views;
}

// The carrier wins over a view, and it is made only when neither exists, which is why this const
// method may create a widget. The reference is good only until showIn() or adoptFrom() drops the
// carrier, so callers fetch it anew instead of keeping it.
QsciScintilla& TextBuffer::answering() const
{
    if (m_carrier)
        return *m_carrier;
    if (QsciScintilla* v = editorView())
        return *v;
    auto* self = const_cast<TextBuffer*>(this);
    // m_carrier has to be set before follow() runs below: follow() compares against it to keep the
    // carrier out of m_views.
    m_carrier = std::make_unique<QsciScintilla>();
    QsciScintilla& c = *m_carrier;
    c.setObjectName(QStringLiteral("textBufferCarrier"));
    // It answers only: it needs no notice of each change, only of the save point.
    c.SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, 0ul);
    // Showing a document gives it the view's line-end mode: the text keeps the one it had.
    if (m_eolMode >= 0)
        c.SendScintilla(QsciScintilla::SCI_SETEOLMODE, ulong(m_eolMode));
    c.setDocument(m_document);
    // The byte offsets used throughout, and the conversions with toUtf8(), hold only while the
    // document is in UTF-8.
    c.setUtf8(true);
    // Read only after setDocument(): before it the widget would report the document it was born
    // with, and no view would later compare equal.
    m_documentPointer = c.SendScintilla(QsciScintilla::SCI_GETDOCPOINTER);
    self->follow(c);
    return c;
}

ScintillaText TextBuffer::reading() const
{
    return ScintillaText(answering());
}

// Safe to call again for a view already listed: it returns early, so signals are not connected
// twice.
void TextBuffer::follow(QsciScintilla& view)
{
    if (m_views.contains(&view))
        return;
    // m_views holds widgets that belong to others. The carrier is owned here and is found through
    // m_carrier instead.
    if (&view != m_carrier.get())
        m_views.append(&view);
    // Every view of the text hears of its save point; one of them passes it on.
    disconnect(&view, nullptr, this, nullptr);
    // With two views on one text both report the save point, and only the one that would answer
    // passes it on. The signal's own value is ignored because isModified() also counts the mark
    // set by a command.
    connect(&view, &QsciScintilla::modificationChanged, this, [this, v = QPointer<QsciScintilla>(&view)](bool) {
        if (v == (m_carrier ? m_carrier.get() : editorView()))
            emit modificationChanged(isModified());
    });
    // Any change any view reports (those made with notices held count once, at the release).
    connect(&view, &QsciScintilla::textChanged, this, &TextBuffer::changed);
    if (auto* own = qobject_cast<ScintillaView*>(&view))
        connect(own, &ScintillaView::changedQuietly, this, &TextBuffer::changed);
}

// Call this only once another view holds the document, or when the document is being given up. The
// line-end mode is read before the reset because the widget that answers for it is about to go.
void TextBuffer::dropCarrier()
{
    if (m_carrier)
        m_eolMode = m_carrier->SendScintilla(QsciScintilla::SCI_GETEOLMODE);
    m_carrier.reset();
}

// The order matters. Asking for the mode first makes a carrier if nothing shows the text yet, so
// the document exists before the view takes it. The mode is put back after setDocument() has
// overwritten it, and the carrier goes last, so that the document has a view throughout. The text
// stays the same, so changed() is not called.
void TextBuffer::showIn(ScintillaView& view)
{
    if (shownIn(view))
        return;
    // Showing a document gives it the line-end mode of the view: the document keeps its own.
    const long eolMode = answering().SendScintilla(QsciScintilla::SCI_GETEOLMODE);
    view.setDocument(m_document);
    view.SendScintilla(QsciScintilla::SCI_SETEOLMODE, eolMode);
    m_eolMode = eolMode;
    follow(view);
    dropCarrier();
}

// The reverse of showIn(): the buffer gives up its own document and takes the one the view already
// shows. Its text is then a different one, hence changed() at the end.
void TextBuffer::adoptFrom(ScintillaView& view)
{
    if (shownIn(view))
        return;
    m_document = view.document();
    m_documentPointer = view.SendScintilla(QsciScintilla::SCI_GETDOCPOINTER);
    m_eolMode = view.SendScintilla(QsciScintilla::SCI_GETEOLMODE);
    // The other views still show the earlier document, so they leave the list; entries whose
    // widget is gone leave with them.
    m_views.removeIf([&view](const QPointer<QsciScintilla>& v) { return v != &view; });
    follow(view);
    dropCarrier();
    changed();
}

bool TextBuffer::shownIn(const ScintillaView& view) const
{
    // The null check keeps a buffer that has no document yet from matching anything.
    return m_documentPointer && view.SendScintilla(QsciScintilla::SCI_GETDOCPOINTER) == m_documentPointer;
}

// ---- reading --------------------------------------------------------------------------

QByteArray TextBuffer::bytes() const
{
    // The result is not a copy: it points into Scintilla's own buffer and is good only until the
    // text next changes. Asking for the whole text in one piece also makes Scintilla close its
    // gap, which textParts() avoids.
    if (!m_documentPointer)
        return QByteArray::fromRawData("", 0);
    QsciScintilla& c = answering();
    const long n = c.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    const auto* p = reinterpret_cast<const char*>(c.SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
    return QByteArray::fromRawData(p ? p : "", p ? n : 0);
}

// Gives the text as the two stretches on either side of Scintilla's gap, without copying. With 10
// bytes and the gap at 4, the first holds bytes 0 to 3 and the second bytes 4 to 9. Both are good
// only until the text changes or the gap moves, which a call to bytes() can cause.
std::pair<QByteArrayView, QByteArrayView> TextBuffer::textParts() const
{
    if (!m_documentPointer)
        return {};
    QsciScintilla& c = answering();
    const long length = c.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    const long gap = c.SendScintilla(QsciScintilla::SCI_GETGAPPOSITION);
    // Neither range reaches across the room, so neither read moves it.
    const auto* before = reinterpret_cast<const char*>(c.SendScintilla(QsciScintilla::SCI_GETRANGEPOINTER, 0ul, gap));
    const auto* after = reinterpret_cast<const char*>(c.SendScintilla(QsciScintilla::SCI_GETRANGEPOINTER, ulong(gap), length - gap));
    return {QByteArrayView(before, before ? gap : 0), QByteArrayView(after, after ? length - gap : 0)};
}

QString TextBuffer::text() const
{
    // Without a document the answer is known, so no carrier is made just to read an empty text.
    return m_documentPointer ? reading().wholeText() : QString();
}

qsizetype TextBuffer::length() const
{
    // Counted in UTF-8 bytes, so it is not a limit for the indexes that textRange() or
    // replaceRange() take.
    return m_documentPointer ? qsizetype(answering().SendScintilla(QsciScintilla::SCI_GETLENGTH)) : 0;
}

int TextBuffer::lineCount() const
{
    return reading().lineCount();
}

QString TextBuffer::lineText(int line) const
{
    return reading().lineText(line);
}

int TextBuffer::textLength() const
{
    return reading().textLength();
}

QString TextBuffer::textRange(int index, int length) const
{
    return reading().textRange(index, length);
}

QString TextBuffer::textBefore(BufferCoord c) const
{
    return reading().textBefore(c);
}

QString TextBuffer::textAfter(BufferCoord c, int units) const
{
    return reading().textAfter(c, units);
}

QString TextBuffer::wordAt(BufferCoord c) const
{
    const ScintillaText text = reading();
    const BufferCoord a = text.wordStartAt(c);
    const BufferCoord b = text.wordEndAt(c);
    // Columns count from 1 and the end column is the one just after the word: a word from column 5
    // to 7 has start 5 and end 8, giving mid(4, 3). Only the line of `c` is read, so both ends
    // have to lie on it.
    return text.lineText(c.Line).mid(a.Char - 1, b.Char - a.Char);
}

BufferCoord TextBuffer::wordStartAt(BufferCoord c) const
{
    return reading().wordStartAt(c);
}

BufferCoord TextBuffer::wordEndAt(BufferCoord c) const
{
    return reading().wordEndAt(c);
}

// Lengths are in bytes and include the line end: 99 letters followed by CRLF count as 101. The
// walk stops at the first line that is long enough.
bool TextBuffer::hasLineLongerThan(int bytes) const
{
    QsciScintilla& c = answering();
    for (long l = 0, n = c.SendScintilla(B::SCI_GETLINECOUNT); l < n; ++l)
        if (c.SendScintilla(B::SCI_LINELENGTH, ulong(l)) > bytes)
            return true;
    return false;
}

bool TextBuffer::contains(const QString& what, Qt::CaseSensitivity cs) const
{
    // Without this an empty search would count as found at position 0.
    if (what.isEmpty())
        return false;
    const QByteArray needle = what.toUtf8();
    const QByteArray all = bytes();
    const std::string_view hay(all.constData(), size_t(all.size()));
    const std::string_view search(needle.constData(), size_t(needle.size()));
    // UTF-8 lets no character's bytes start inside another's, so an exact byte match is also an
    // exact text match and nothing has to be converted.
    if (cs == Qt::CaseSensitive)
        return hay.find(search) != std::string_view::npos;
    // Where case cannot be folded byte by byte, the whole text is converted to a QString and Qt
    // compares it: slower, and a full copy of the text.
    if (!foldsInBytes(search, hay))
        return text().contains(what, cs);
    return containsFolded(hay, search);
}

// ---- positions ------------------------------------------------------------------------

int TextBuffer::byteFromIndex(int index) const
{
    return reading().byteFromIndex(index);
}

int TextBuffer::indexFromByte(int bytePos) const
{
    return reading().indexFromByte(bytePos);
}

int TextBuffer::indexFromCoord(BufferCoord c) const
{
    return reading().indexFromCoord(c);
}

BufferCoord TextBuffer::coordFromIndex(int index) const
{
    return reading().coordFromIndex(index);
}

int TextBuffer::byteFromCoord(BufferCoord c) const
{
    return reading().byteFromCoord(c);
}

BufferCoord TextBuffer::coordFromByte(int bytePos) const
{
    return reading().coordFromByte(bytePos);
}

// ---- writing --------------------------------------------------------------------------

void TextBuffer::setText(const QString& text)
{
    answering().setText(text);
    // Called by hand because the carrier's event mask is zero and it reports no edits. When a view
    // answers, its own textChanged may run changed() as well, so one edit can be announced more
    // than once. The other writing methods do the same.
    changed();
}

void TextBuffer::append(const QString& text)
{
    answering().append(text);
    changed();
}

void TextBuffer::clear()
{
    answering().clear();
    changed();
}

void TextBuffer::setLineText(int line, const QString& text)
{
    QsciScintilla& c = answering();
    if (line < 1 || line > ScintillaText(c).lineCount())
        return;
    const long start = c.SendScintilla(B::SCI_POSITIONFROMLINE, line - 1);
    // This position lies before the line end, so the line keeps its CRLF, LF or CR. Line breaks
    // inside `text` would split it into several lines.
    const long end = c.SendScintilla(B::SCI_GETLINEENDPOSITION, line - 1);
    const QByteArray bytes = text.toUtf8();
    c.SendScintilla(B::SCI_SETTARGETRANGE, start, end);
    c.SendScintilla(B::SCI_REPLACETARGET, bytes.size(), bytes.constData());
    changed();
}

void TextBuffer::replaceRange(int index, int length, const QString& text)
{
    QsciScintilla& c = answering();
    const ScintillaText reader(c);
    const int a = reader.byteFromIndex(index);
    // A negative length counts as zero and makes this a plain insertion. Both ends are turned into
    // bytes before the edit, while the indexes still fit the text.
    const int b = reader.byteFromIndex(index + qMax(0, length));
    const QByteArray bytes = text.toUtf8();
    c.SendScintilla(B::SCI_SETTARGETRANGE, a, long(b));
    c.SendScintilla(B::SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
    changed();
}

// Works in raw UTF-8 offsets, unlike replaceRange(), so `start` and `length` have to fall on
// character boundaries.
void TextBuffer::replace(qsizetype start, qsizetype length, QByteArrayView utf8)
{
    QsciScintilla& c = answering();
    // An editor answering keeps the target its own commands set.
    const long targetStart = c.SendScintilla(QsciScintilla::SCI_GETTARGETSTART);
    const long targetEnd = c.SendScintilla(QsciScintilla::SCI_GETTARGETEND);
    c.SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, ulong(start), long(start + length));
    c.SendScintilla(QsciScintilla::SCI_REPLACETARGET, ulong(utf8.size()), utf8.data());
    const long size = c.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    // The target is put back by position, not moved along with the edit, and is cut to the new
    // size. If it was 90 to 100 in a text of 100 bytes and the edit leaves 70, both ends become
    // 70.
    c.SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, ulong(qMin(targetStart, size)), qMin(targetEnd, size));
    changed();
}

// Each showing view opens its own update bracket, so none repaints in the middle; with no view a
// plain undo group on the carrier is enough. endEdit() lists the views again, so no view may start
// or stop showing the text between the two calls, or the brackets would not pair up.
void TextBuffer::beginEdit()
{
    const QList<ScintillaView*> views = showingViews();
    if (views.isEmpty())
        answering().beginUndoAction();
    for (ScintillaView* v : views)
        v->beginUpdate();
}

void TextBuffer::endEdit()
{
    const QList<ScintillaView*> views = showingViews();
    if (views.isEmpty())
        answering().endUndoAction();
    for (ScintillaView* v : views)
        v->endUpdate();
    changed();
}

// Finds all matches first and then replaces them as one undo step. It returns their number, 0 for
// an empty search or range, and nullopt when case cannot be folded in bytes: nothing has been
// changed then, and the caller has to search another way.
std::optional<int> TextBuffer::replaceLiteralMatches(int start, int length, const QString& search, const QString& replacement,
                                                     Qt::CaseSensitivity cs)
{
    QsciScintilla& c = answering();
    const ScintillaText reader(c);
    const long from = reader.byteFromIndex(start);
    const long to = reader.byteFromIndex(start + length);
    const QByteArray needle = search.toUtf8();
    if (needle.isEmpty() || to <= from)
        return 0;
    // This points into the document itself, so it may be read only until the replacing starts.
    const std::string_view hay(reader.bytesAt(from, to - from), size_t(to - from));
    const std::string_view what(needle.constData(), size_t(needle.size()));
    const bool ignoreCase = cs == Qt::CaseInsensitive;
    if (ignoreCase && !foldsInBytes(what, hay))
        return std::nullopt;
    const QByteArray put = replacement.toUtf8();
    QList<ByteEdit> found;
    // Matches are relative to the range and are shifted to document bytes: in a range starting at
    // byte 100, a match at 5 for a 3-byte pattern becomes 105 to 108. A match is taken to be as
    // long as the pattern even when case is ignored, which is why texts that foldsInBytes() turns
    // down must not get here.
    forEachMatch(hay, what, ignoreCase, [&](size_t at) { found.append({from + long(at), from + long(at + what.size()), 0, put.size()}); });
    if (!found.isEmpty()) {
        beginEdit();
        replaceInBlocks(c, found, put);
        endEdit();
    }
    return int(found.size());
}

// Replaces matches found elsewhere, given as positions and lengths in the UTF-16 units of
// `rangeText`. That string has to be exactly what the buffer holds from `start`, and the matches
// must be in rising order without overlap, because the byte position is only carried forward, in a
// single pass over the string.
void TextBuffer::replaceMatches(int start, const QString& rangeText, const QList<std::pair<qsizetype, qsizetype>>& matches,
                                const QString& replacement)
{
    if (matches.isEmpty())
        return;
    QsciScintilla& c = answering();
    const QByteArray put = replacement.toUtf8();
    QList<ByteEdit> edits;
    edits.reserve(matches.size());
    long byte = ScintillaText(c).byteFromIndex(start);
    qsizetype i = 0;
    auto advance = [&](qsizetype to) {
        for (; i < to; ++i) {
            const char16_t u = rangeText.at(i).unicode();
            // UTF-8 size of each unit; a surrogate pair's 4 bytes are all counted at its first
            // half. With `rangeText` "aé€x" starting at byte 10, a match at 2 of length 1 begins
            // at 10 + 1 + 2 = 13 and ends at 16.
            byte += u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isHighSurrogate(u) ? 4 : QChar::isLowSurrogate(u) ? 0 : 3;
        }
        return byte;
    };
    for (const auto& [at, length] : matches) {
        const long from = advance(at);
        edits.append({from, advance(at + length), 0, put.size()});
    }
    beginEdit();
    replaceInBlocks(c, edits, put);
    endEdit();
}

// Rewrites the line ends already in the text. The mode for ends typed later is a separate setting,
// made by setLineEndMode().
void TextBuffer::convertLineEnds(LineEnd end)
{
    answering().convertEols(QsciScintilla::EolMode(scintillaMode(end)));
    changed();
}

// Groups edits for undo only. Unlike beginEdit() it neither stops repaints nor gathers the notices
// of changes.
void TextBuffer::beginUndoAction()
{
    answering().beginUndoAction();
}

void TextBuffer::endUndoAction()
{
    answering().endUndoAction();
}

bool TextBuffer::canUndo() const
{
    return answering().isUndoAvailable();
}

bool TextBuffer::canRedo() const
{
    return answering().isRedoAvailable();
}

void TextBuffer::clearUndo()
{
    // Scintilla also takes the text as unmodified from here on, while a mark held in
    // m_forcedModified stays.
    answering().SendScintilla(B::SCI_EMPTYUNDOBUFFER);
}

// ---- loading --------------------------------------------------------------------------

void TextBuffer::load(QByteArrayView utf8)
{
    beginLoad(utf8.size());
    appendLoad(utf8);
    endLoad();
}

// Leaves the document writable, without undo and with its views' notices held, so each call needs
// an endLoad() after it, with the same views still showing the text.
void TextBuffer::beginLoad(qsizetype totalBytes)
{
    // Nothing is announced piece by piece: listeners would convert every piece to a string.
    for (ScintillaView* v : showingViews())
        v->holdNotices();
    QsciScintilla& c = answering();
    // A read-only document takes its file's text all the same.
    m_loadingReadOnly = c.SendScintilla(QsciScintilla::SCI_GETREADONLY) != 0;
    // This has to come before the clearing, which a read-only document would ignore. With undo
    // collection off as well, neither the old text nor the new one is kept in the history.
    c.SendScintilla(QsciScintilla::SCI_SETREADONLY, 0ul);
    c.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 0ul);
    c.SendScintilla(QsciScintilla::SCI_CLEARALL);
    reserveLoad(totalBytes);
}

void TextBuffer::reserveLoad(qsizetype totalBytes)
{
    // Room for the whole text at once: a buffer grown piece by piece is copied again and again.
    // A little more than the text: reading it in place (bytes()) needs spare bytes beyond it,
    // and without them the whole buffer would be copied once more. Scintilla grows only: a
    // second call with the same size costs nothing.
    QsciScintilla* c = m_carrier ? m_carrier.get() : editorView();
    // Unlike answering() this makes no carrier: with nothing showing the text the reservation is
    // simply skipped. beginLoad() has called answering() by then, so there is a widget in that
    // case.
    if (c)
        c->SendScintilla(QsciScintilla::SCI_ALLOCATE, ulong(totalBytes + std::max(kLoadSpare, totalBytes / kLoadSpareShare)));
}

// Does not announce the piece; endLoad() reports the whole load.
void TextBuffer::appendLoad(QByteArrayView utf8)
{
    if (!utf8.isEmpty())
        answering().SendScintilla(QsciScintilla::SCI_APPENDTEXT, ulong(utf8.size()), utf8.data());
}

void TextBuffer::endLoad()
{
    QsciScintilla& c = answering();
    // Filled from the front, the text ends with the editor's gap (the room it inserts into
    // without moving anything) at its end, while the caret starts at the top: the first key
    // there would move the whole text and its styles (tens of milliseconds for 100 MB). They
    // move now, within the load, unseen and outside the undo history.
    if (c.SendScintilla(QsciScintilla::SCI_GETLENGTH) > 0) {
        // Both steps need the document still writable and undo still off, so they stand before the
        // two settings are given back below.
        c.SendScintilla(QsciScintilla::SCI_INSERTTEXT, 0ul, " ");
        c.SendScintilla(QsciScintilla::SCI_DELETERANGE, 0ul, 1l);
    }
    c.SendScintilla(QsciScintilla::SCI_SETREADONLY, ulong(m_loadingReadOnly));
    c.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 1ul);
    c.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    // Set on the finished text with an empty history, so a freshly loaded document counts as
    // saved.
    c.SendScintilla(QsciScintilla::SCI_SETSAVEPOINT);
    setModified(false);
    changed();
    for (ScintillaView* v : showingViews()) {
        v->setModifiedMark(false);
        v->SendScintilla(QsciScintilla::SCI_GOTOPOS, 0ul);
        // Released last, so that whoever hears of the change from the view finds its mark cleared
        // and its caret at the top. This pairs with holdNotices() in beginLoad().
        v->releaseNotices();
    }
}

// ---- state ----------------------------------------------------------------------------

bool TextBuffer::isModified() const
{
    // Two sources count: the mark set by a command, and Scintilla's distance from its save point.
    // Undoing back to the save point clears only the second.
    return m_forcedModified || (m_documentPointer && answering().SendScintilla(QsciScintilla::SCI_GETMODIFY) != 0);
}

void TextBuffer::setModified(bool modified)
{
    // Scintilla only knows "saved here": a mark set by a command stays until the next save.
    const bool was = isModified();
    // Cleared before the save point is set: that call can make a view signal at once, and the
    // handler in follow() then reads isModified(), which must no longer see the old mark.
    m_forcedModified = modified;
    if (!modified && m_documentPointer)
        answering().setModified(false);
    // Setting the mark on a text that already has unsaved edits changes nothing for listeners, so
    // only a real turn is signalled.
    if (isModified() != was)
        emit modificationChanged(!was);
}

// Hands the mark to the caller and clears it here without any signal; after this isModified()
// depends on Scintilla's save point alone.
bool TextBuffer::takeModifiedMark()
{
    return std::exchange(m_forcedModified, false);
}

bool TextBuffer::isReadOnly() const
{
    // Scintilla keeps the flag with the document, so every view reads the same; a text no view
    // ever showed was never made read-only.
    return m_documentPointer && answering().SendScintilla(QsciScintilla::SCI_GETREADONLY) != 0;
}

LineEnd TextBuffer::lineEndMode() const
{
    const long mode = answering().SendScintilla(QsciScintilla::SCI_GETEOLMODE);
    // Remembered even in this const method, so that a carrier made later starts with the
    // document's present mode.
    m_eolMode = mode;
    for (const auto& m : kModes)
        if (m.mode == mode)
            return m.end;
    return LineEnd::CRLF;
}

void TextBuffer::setLineEndMode(LineEnd end)
{
    const int mode = scintillaMode(end);
    answering().SendScintilla(QsciScintilla::SCI_SETEOLMODE, ulong(mode));
    m_eolMode = mode;
}

// ---- marks ----------------------------------------------------------------------------

// Scintilla's markers are the text's: they move with the lines. Each view draws them as its
// own marker definitions say.
void TextBuffer::setBookmark(int n, BufferCoord at)
{
    if (n < 0 || n > 9 || at.Line < 1 || at.Line > lineCount())
        return;
    // The old marker goes first: once its handle is overwritten, it could no longer be found and
    // would stay in the text.
    clearBookmark(n);
    m_bookmarkHandle[n] = int(answering().SendScintilla(B::SCI_MARKERADD, ulong(at.Line - 1), long(kBufferBookmarkMarkerBase + n)));
    // The column is a plain number that edits do not move, and it is at least 1.
    m_bookmarkColumn[n] = qMax(1, at.Char);
}

std::optional<BufferCoord> TextBuffer::bookmark(int n) const
{
    if (n < 0 || n > 9 || m_bookmarkHandle[n] < 0)
        return std::nullopt;
    // Asks where the marker is now, so lines inserted above the bookmark are accounted for. A
    // negative answer means the marker no longer exists, and the bookmark reads as unset.
    const long line0 = answering().SendScintilla(B::SCI_MARKERLINEFROMHANDLE, long(m_bookmarkHandle[n]));
    if (line0 < 0)
        return std::nullopt;
    return BufferCoord{m_bookmarkColumn[n], int(line0) + 1};
}

void TextBuffer::clearBookmark(int n)
{
    if (n < 0 || n > 9 || m_bookmarkHandle[n] < 0)
        return;
    answering().SendScintilla(B::SCI_MARKERDELETEHANDLE, long(m_bookmarkHandle[n]));
    // -1 stands for "not set", so clearing twice does no harm.
    m_bookmarkHandle[n] = -1;
}

void TextBuffer::fillIndicator(int indicator, int index, int length)
{
    QsciScintilla& c = answering();
    const ScintillaText reader(c);
    const int a = reader.byteFromIndex(index);
    // The indicator is filled over bytes, so both ends are converted: three "é" are 3 units but 6
    // bytes. A negative length fills nothing.
    const int b = reader.byteFromIndex(index + qMax(0, length));
    c.SendScintilla(B::SCI_SETINDICATORCURRENT, indicator);
    c.SendScintilla(B::SCI_INDICATORFILLRANGE, a, long(b - a));
}

void TextBuffer::fillIndicator(int indicator, BufferCoord from, int length)
{
    QsciScintilla& c = answering();
    const auto [a, b] = ScintillaText(c).byteSpan(from, length);
    c.SendScintilla(B::SCI_SETINDICATORCURRENT, indicator);
    c.SendScintilla(B::SCI_INDICATORFILLRANGE, a, long(b - a));
}

void TextBuffer::clearIndicator(int indicator)
{
    QsciScintilla& c = answering();
    c.SendScintilla(B::SCI_SETINDICATORCURRENT, indicator);
    // The range covers the whole text, but only the indicator chosen just above is cleared; others
    // stay.
    c.SendScintilla(B::SCI_INDICATORCLEARRANGE, 0UL, c.SendScintilla(B::SCI_GETLENGTH));
}

bool TextBuffer::indicatorAt(int indicator, int index) const
{
    QsciScintilla& c = answering();
    return c.SendScintilla(B::SCI_INDICATORVALUEAT, indicator, long(ScintillaText(c).byteFromIndex(index))) != 0;
}

bool TextBuffer::indicatorAt(int indicator, BufferCoord at) const
{
    QsciScintilla& c = answering();
    return c.SendScintilla(B::SCI_INDICATORVALUEAT, indicator, long(ScintillaText(c).byteFromCoord(at))) != 0;
}

// Reads the style stored at that place and does not ask for styling, so a stretch not yet styled
// gives whatever is stored there.
int TextBuffer::styleAt(int index) const
{
    QsciScintilla& c = answering();
    return int(c.SendScintilla(B::SCI_GETSTYLEAT, (unsigned long)ScintillaText(c).byteFromIndex(index)));
}

// Gives one style for each UTF-16 unit, so that the list lines up with the QString of the same
// range. "a€😀" is 8 bytes but gives 4 entries: one for "a", one for "€" and two for the emoji.
QList<int> TextBuffer::stylesOf(int index, int length) const
{
    QList<int> styles;
    QsciScintilla& c = answering();
    const ScintillaText reader(c);
    const long from = reader.byteFromIndex(index);
    const long to = reader.byteFromIndex(index + qMax(0, length));
    if (to <= from)
        return styles;
    styles.reserve(length);
    const auto* p = reinterpret_cast<const unsigned char*>(reader.bytesAt(from, to - from));
    for (long b = 0; b < to - from; ++b) {
        const unsigned char ch = p[b];
        // Only a character's first byte adds to the list; its other bytes would push every later
        // entry out of step with the text.
        if (EncodingScan::isUtf8Continuation(ch))
            continue;
        const int style = int(c.SendScintilla(B::SCI_GETSTYLEAT, from + b));
        styles.append(style);
        if (ch >= 0xF0)
            styles.append(style); // both halves of a surrogate pair
    }
    return styles;
}
