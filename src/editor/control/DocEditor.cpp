#include "editor/control/DocEditor.h"

#include "editor/control/ScintillaView.h"

#include "utils/Encoding.h"
#include "utils/EncodingDetect.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QClipboard>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string_view>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include "platform/InputAndClipboard.h"
#include "core/routines/FailureMessages.h"
#include "editor/control/SearchEngine.h"
#include "editor/highlight/DarkLook.h"
#include "editor/highlight/HighlighterStore.h"

namespace {
constexpr int kBookmarkMarkerBase = 0; // markers 0-9 carry the ten bookmarks
const QString kNumTag = QStringLiteral("$NUM$");
using B = QsciScintillaBase;

QsciScintilla::EolMode eolModeOf(LineEnd end)
{
    return end == LineEnd::LF ? QsciScintilla::EolUnix : end == LineEnd::CR ? QsciScintilla::EolMac : QsciScintilla::EolWindows;
}
} // namespace

DocEditor::DocEditor(QWidget* parent) : QWidget(parent), m_view(new ScintillaView(*this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    connectViewSignals();

    m_view->setUtf8(true);
    for (int n = 0; n < 10; ++n) {
        m_bookmarkHandle[n] = -1;
        m_bookmarkColumn[n] = 0;
        m_view->markerDefine(QChar(QLatin1Char('0' + n)).toLatin1(), kBookmarkMarkerBase + n);
    }
    m_view->setMarginLineNumbers(0, true);
    m_view->setMarginWidth(0, QStringLiteral("00000"));
    m_view->SendScintilla(B::SCI_SETVIRTUALSPACEOPTIONS, B::SCVS_RECTANGULARSELECTION);
    m_view->SendScintilla(B::SCI_SETRECTANGULARSELECTIONMODIFIER, B::SCMOD_ALT);
}

void DocEditor::setSharedDocument(const QsciDocument& document)
{
    m_view->setDocument(document);
}

DocEditor* DocEditor::fromWidget(QObject* widget)
{
    for (QObject* o = widget; o; o = o->parent())
        if (auto* editor = qobject_cast<DocEditor*>(o))
            return editor;
    return nullptr;
}

DocEditor::~DocEditor()
{
    // Hooks let go now: once QWidget's destructor runs, the events it sends (Hide) reach their
    // filters with an object that is no longer a DocEditor.
    const QList<IEditorKeyHook*> hooks = m_keyHooks;
    for (IEditorKeyHook* hook : hooks)
        hook->editorGoing(this);
    // The widget inside goes with QWidget's destructor: nothing it says reaches this editor then.
    m_view->disconnect(this);
}

// ---- text and positions ---------------------------------------------------------------

int DocEditor::lineCount() const
{
    return int(m_view->SendScintilla(B::SCI_GETLINECOUNT));
}

// Scintilla keeps a UTF-16 index of the line starts only when asked, and once kept, every
// insertion updates it: filling a 100 MB text takes more than twice as long with it. So it is
// made when a position counted from the start of the text is first needed (one pass over the
// text), not when a document is shown; line and column positions never need it. Nothing releases
// it: the document keeps it for every view from then on.
void DocEditor::ensureUtf16Index() const
{
    if (m_view->SendScintilla(B::SCI_GETLINECHARACTERINDEX) & B::SC_LINECHARACTERINDEX_UTF16)
        return;
    m_view->SendScintilla(B::SCI_ALLOCATELINECHARACTERINDEX, B::SC_LINECHARACTERINDEX_UTF16);
}

int DocEditor::lineStartIndex(int line0) const
{
    if (line0 <= 0)
        return 0;
    ensureUtf16Index();
    return int(m_view->SendScintilla(B::SCI_INDEXPOSITIONFROMLINE, line0, long(B::SC_LINECHARACTERINDEX_UTF16)));
}

int DocEditor::lineLengthUnits(int line0) const
{
    long start = m_view->SendScintilla(B::SCI_POSITIONFROMLINE, line0);
    long end = m_view->SendScintilla(B::SCI_GETLINEENDPOSITION, line0);
    return unitsInBytes(int(start), int(end));
}

QString DocEditor::lineText(int line) const
{
    if (line < 1 || line > lineCount())
        return {};
    long start = m_view->SendScintilla(B::SCI_POSITIONFROMLINE, line - 1);
    long end = m_view->SendScintilla(B::SCI_GETLINEENDPOSITION, line - 1);
    if (end <= start)
        return {};
    auto* p = reinterpret_cast<const char*>(m_view->SendScintilla(B::SCI_GETRANGEPOINTER, start, end - start));
    return textOfUtf8(QByteArrayView(p, end - start));
}

int DocEditor::textLength() const
{
    const int last = lineCount() - 1;
    long start = m_view->SendScintilla(B::SCI_POSITIONFROMLINE, last);
    long len = m_view->SendScintilla(B::SCI_GETLENGTH);
    return lineStartIndex(last) + unitsInBytes(int(start), int(len));
}

QString DocEditor::textRange(int index, int length) const
{
    const int a = byteFromIndex(index);
    const int b = byteFromIndex(index + qMax(0, length));
    if (b <= a)
        return {};
    auto* p = reinterpret_cast<const char*>(m_view->SendScintilla(B::SCI_GETRANGEPOINTER, a, long(b - a)));
    return textOfUtf8(QByteArrayView(p, b - a));
}

QString DocEditor::textBefore(BufferCoord c) const
{
    const int b = byteFromCoord(c);
    auto* p = reinterpret_cast<const char*>(m_view->SendScintilla(B::SCI_GETRANGEPOINTER, 0, long(b)));
    return b > 0 ? textOfUtf8(QByteArrayView(p, b)) : QString();
}

QString DocEditor::textAfter(BufferCoord c, int units) const
{
    const auto [a, b] = byteSpan(c, units);
    auto* p = reinterpret_cast<const char*>(m_view->SendScintilla(B::SCI_GETRANGEPOINTER, a, long(b - a)));
    return b > a ? textOfUtf8(QByteArrayView(p, b - a)) : QString();
}

void DocEditor::setLineText(int line, const QString& text)
{
    if (line < 1 || line > lineCount())
        return;
    const long start = m_view->SendScintilla(B::SCI_POSITIONFROMLINE, line - 1);
    const long end = m_view->SendScintilla(B::SCI_GETLINEENDPOSITION, line - 1);
    const QByteArray bytes = text.toUtf8();
    m_view->SendScintilla(B::SCI_SETTARGETRANGE, start, end);
    m_view->SendScintilla(B::SCI_REPLACETARGET, bytes.size(), bytes.constData());
}

namespace {
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}
} // namespace

BufferCoord DocEditor::wordStartAt(BufferCoord c) const
{
    const QString line = lineText(c.Line);
    int x = qBound(0, c.Char - 1, int(line.size()));
    if ((x >= line.size() || !isWordChar(line.at(x))) && x > 0 && isWordChar(line.at(x - 1)))
        --x; // just right of a word
    if (x >= line.size() || !isWordChar(line.at(x)))
        return {x + 1, c.Line};
    while (x > 0 && isWordChar(line.at(x - 1)))
        --x;
    return {x + 1, c.Line};
}

BufferCoord DocEditor::wordEndAt(BufferCoord c) const
{
    const QString line = lineText(c.Line);
    int x = wordStartAt(c).Char - 1;
    while (x < line.size() && isWordChar(line.at(x)))
        ++x;
    return {x + 1, c.Line};
}

QString DocEditor::wordAtRowCol(BufferCoord c) const
{
    const BufferCoord a = wordStartAt(c);
    const BufferCoord b = wordEndAt(c);
    return lineText(c.Line).mid(a.Char - 1, b.Char - a.Char);
}

// Bytes from startByte that hold `units` UTF-16 units, never splitting a character: a count
// that ends inside a surrogate pair stops before it.
int DocEditor::bytesForUnits(int startByte, int endByte, int units) const
{
    if (units <= 0)
        return 0;
    int len = endByte - startByte;
    if (len <= 0)
        return 0;
    auto* p = reinterpret_cast<const unsigned char*>(m_view->SendScintilla(B::SCI_GETRANGEPOINTER, startByte, len));
    int b = 0;
    int u = 0;
    for (; b < len; ++b) {
        const unsigned char c = p[b];
        if (EncodingScan::isUtf8Continuation(c))
            continue;
        const int cu = c >= 0xF0 ? 2 : 1;
        if (u + cu > units)
            break;
        u += cu;
    }
    return b;
}

int DocEditor::byteFromIndex(int index) const
{
    if (index <= 0)
        return 0;
    const int lines = lineCount();
    if (lines == 1) // a single line needs no index of line starts
        return bytesForUnits(0, int(m_view->SendScintilla(B::SCI_GETLENGTH)), index);
    ensureUtf16Index();
    const int line0 = int(m_view->SendScintilla(B::SCI_LINEFROMINDEXPOSITION, index, long(B::SC_LINECHARACTERINDEX_UTF16)));
    const int lineIdx = lineStartIndex(line0);
    const int lineByte = int(m_view->SendScintilla(B::SCI_POSITIONFROMLINE, line0));
    const int offset = index - lineIdx;
    const bool last = line0 + 1 >= lines;
    const int nextByte =
        last ? int(m_view->SendScintilla(B::SCI_GETLENGTH)) : int(m_view->SendScintilla(B::SCI_POSITIONFROMLINE, line0 + 1));
    if (!last) {
        const int nextIdx = lineStartIndex(line0 + 1);
        if (offset >= nextIdx - lineIdx)
            return nextByte;
        if (nextByte - lineByte == nextIdx - lineIdx) // one byte per unit: a plain ASCII line
            return lineByte + offset;
    }
    return lineByte + bytesForUnits(lineByte, nextByte, offset);
}

int DocEditor::indexFromByte(int bytePos) const
{
    long len = m_view->SendScintilla(B::SCI_GETLENGTH);
    bytePos = int(qBound(0L, long(bytePos), len));
    int line0 = int(m_view->SendScintilla(B::SCI_LINEFROMPOSITION, bytePos));
    long start = m_view->SendScintilla(B::SCI_POSITIONFROMLINE, line0);
    return lineStartIndex(line0) + unitsInBytes(int(start), bytePos);
}

// UTF-16 units held by the bytes [startByte, endByte). Long spans (minified one-line files)
// are counted here, several times faster than Scintilla's character walk.
int DocEditor::unitsInBytes(int startByte, int endByte) const
{
    const int len = endByte - startByte;
    if (len <= 0)
        return 0;
    if (len < 512)
        return int(m_view->SendScintilla(B::SCI_COUNTCODEUNITS, startByte, long(endByte)));
    auto* p = reinterpret_cast<const unsigned char*>(m_view->SendScintilla(B::SCI_GETRANGEPOINTER, startByte, len));
    return int(EncodingScan::utf16Units(p, size_t(len)));
}

int DocEditor::indexFromCoord(BufferCoord c) const
{
    int lines = lineCount();
    int line0 = qBound(0, c.Line - 1, lines - 1);
    int col = qBound(0, c.Char - 1, lineLengthUnits(line0));
    return lineStartIndex(line0) + col;
}

BufferCoord DocEditor::coordFromIndex(int index) const
{
    return coordFromByte(byteFromIndex(index));
}

// Line and column from the line's start byte and the units before the position in that line:
// no position counted from the start of the text is needed.
BufferCoord DocEditor::coordFromByte(int bytePos) const
{
    const long len = m_view->SendScintilla(B::SCI_GETLENGTH);
    bytePos = int(qBound(0L, long(bytePos), len));
    const int line0 = int(m_view->SendScintilla(B::SCI_LINEFROMPOSITION, bytePos));
    const long start = m_view->SendScintilla(B::SCI_POSITIONFROMLINE, line0);
    return {unitsInBytes(int(start), bytePos) + 1, line0 + 1};
}

int DocEditor::byteFromCoord(BufferCoord c) const
{
    const int line0 = qBound(0, c.Line - 1, lineCount() - 1);
    const int start = int(m_view->SendScintilla(B::SCI_POSITIONFROMLINE, line0));
    const int end = int(m_view->SendScintilla(B::SCI_GETLINEENDPOSITION, line0));
    return start + bytesForUnits(start, end, c.Char - 1);
}

std::pair<int, int> DocEditor::byteSpan(BufferCoord from, int units) const
{
    const int a = byteFromCoord(from);
    return {a, a + bytesForUnits(a, int(m_view->SendScintilla(B::SCI_GETLENGTH)), units)};
}

// The UTF-16 units between two byte positions: counted in place when both are on one line,
// through the index otherwise (a selection of a whole big text is asked for again and again).
int DocEditor::unitsBetween(int fromByte, int toByte) const
{
    if (m_view->SendScintilla(B::SCI_LINEFROMPOSITION, fromByte) == m_view->SendScintilla(B::SCI_LINEFROMPOSITION, toByte))
        return unitsInBytes(fromByte, toByte);
    return indexFromByte(toByte) - indexFromByte(fromByte);
}

BufferCoord DocEditor::virtualCoord(int bytePos, int virtualSpace) const
{
    BufferCoord c = coordFromByte(bytePos);
    c.Char += virtualSpace;
    return c;
}

// ---- caret and selection --------------------------------------------------------------

int DocEditor::selStart() const
{
    long a = m_view->SendScintilla(B::SCI_GETSELECTIONSTART);
    return indexFromByte(int(a));
}

int DocEditor::selLength() const
{
    long a = m_view->SendScintilla(B::SCI_GETSELECTIONSTART);
    long b = m_view->SendScintilla(B::SCI_GETSELECTIONEND);
    return unitsBetween(int(a), int(b));
}

void DocEditor::setSelStart(int index)
{
    int b = byteFromIndex(index);
    m_view->SendScintilla(B::SCI_SETSEL, b, long(b));
}

void DocEditor::selectRange(int anchor, int caret)
{
    m_view->SendScintilla(B::SCI_SETSEL, byteFromIndex(anchor), long(byteFromIndex(caret)));
}

void DocEditor::setSelLength(int length)
{
    int start = selStart();
    int a = byteFromIndex(start);
    int b = byteFromIndex(start + qMax(0, length));
    m_view->SendScintilla(B::SCI_SETSEL, a, long(b));
}

QString DocEditor::selText() const
{
    return m_view->selectedText() + lineSelectionEnd();
}

QString DocEditor::lineSelectionEnd() const
{
    if (m_view->SendScintilla(B::SCI_GETSELECTIONMODE) != B::SC_SEL_LINES || m_view->SendScintilla(B::SCI_GETSELECTIONEMPTY))
        return {};
    const int line0 = int(m_view->SendScintilla(B::SCI_LINEFROMPOSITION, m_view->SendScintilla(B::SCI_GETSELECTIONEND)));
    if (line0 + 1 >= lineCount())
        return {};
    long end = m_view->SendScintilla(B::SCI_GETLINEENDPOSITION, line0);
    long next = m_view->SendScintilla(B::SCI_POSITIONFROMLINE, line0 + 1);
    auto* p = reinterpret_cast<const char*>(m_view->SendScintilla(B::SCI_GETRANGEPOINTER, end, next - end));
    return QString::fromLatin1(p, next - end);
}

void DocEditor::setSelText(const QString& text)
{
    replaceSelectedText(text);
}

void DocEditor::replaceSelectedText(const QString& text)
{
    // A lone caret past its line's end (virtual space) takes the text where it stands, as typed
    // text would: the gap becomes spaces. Replacing with the virtual columns still set puts the
    // text at the line's end and leaves the caret that many columns past it.
    const long gap = m_view->SendScintilla(B::SCI_GETSELECTIONNCARETVIRTUALSPACE, m_view->SendScintilla(B::SCI_GETMAINSELECTION));
    if (gap > 0 && !text.isEmpty() && !m_view->hasSelectedText() && m_view->SendScintilla(B::SCI_GETSELECTIONS) == 1) {
        m_view->SendScintilla(B::SCI_SETEMPTYSELECTION, m_view->SendScintilla(B::SCI_GETCURRENTPOS));
        m_view->QsciScintilla::replaceSelectedText(QString(int(gap), QLatin1Char(' ')) + text);
        return;
    }
    m_view->QsciScintilla::replaceSelectedText(text);
}

int DocEditor::caretX() const
{
    long pos = m_view->SendScintilla(B::SCI_GETCURRENTPOS);
    long main = m_view->SendScintilla(B::SCI_GETMAINSELECTION);
    long vs = m_view->SendScintilla(B::SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
    return virtualCoord(int(pos), int(vs)).Char;
}

int DocEditor::caretY() const
{
    return int(m_view->SendScintilla(B::SCI_LINEFROMPOSITION, m_view->SendScintilla(B::SCI_GETCURRENTPOS))) + 1;
}

void DocEditor::setCaretXY(BufferCoord c)
{
    int line0 = qBound(0, c.Line - 1, lineCount() - 1);
    int len = lineLengthUnits(line0);
    int b = byteFromCoord({c.Char, line0 + 1});
    m_view->SendScintilla(B::SCI_SETSEL, b, long(b));
    if (m_scrollPastEol && c.Char - 1 > len) {
        int vs = c.Char - 1 - len;
        m_view->SendScintilla(B::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, long(vs));
        m_view->SendScintilla(B::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, long(vs));
    }
    if (m_updateDepth == 0) // a bracket scrolls once, at its end
        m_view->SendScintilla(B::SCI_SCROLLCARET);
}

BufferCoord DocEditor::blockBegin() const
{
    return coordFromByte(int(m_view->SendScintilla(B::SCI_GETSELECTIONSTART)));
}

BufferCoord DocEditor::blockEnd() const
{
    return coordFromByte(int(m_view->SendScintilla(B::SCI_GETSELECTIONEND)));
}

void DocEditor::setBlockBegin(BufferCoord c)
{
    int b = byteFromCoord(c);
    m_view->SendScintilla(B::SCI_SETSEL, b, long(b));
}

void DocEditor::setBlockEnd(BufferCoord c)
{
    long anchor = m_view->SendScintilla(B::SCI_GETANCHOR);
    m_view->SendScintilla(B::SCI_SETSEL, anchor, long(byteFromCoord(c)));
}

void DocEditor::setSelectionMode(SelectionMode mode)
{
    m_selectionMode = mode;
    int sc = mode == SelectionMode::Line ? B::SC_SEL_LINES : mode == SelectionMode::Column ? B::SC_SEL_RECTANGLE : B::SC_SEL_STREAM;
    // Setting the mode also makes plain caret moves extend the selection; a fresh mode starts
    // with moves that do not.
    long anchor = m_view->SendScintilla(B::SCI_GETANCHOR);
    long caret = m_view->SendScintilla(B::SCI_GETCURRENTPOS);
    m_view->SendScintilla(B::SCI_SETSELECTIONMODE, sc);
    m_view->SendScintilla(B::SCI_CANCEL);
    if (mode == SelectionMode::Normal)
        m_view->SendScintilla(B::SCI_SETSEL, anchor, caret);
}

// ---- view -----------------------------------------------------------------------------

int DocEditor::topLine() const
{
    long visible = m_view->SendScintilla(B::SCI_GETFIRSTVISIBLELINE);
    return int(m_view->SendScintilla(B::SCI_DOCLINEFROMVISIBLE, visible)) + 1;
}

void DocEditor::setTopLine(int line)
{
    int line0 = qBound(0, line - 1, lineCount() - 1);
    m_view->SendScintilla(B::SCI_SETFIRSTVISIBLELINE, m_view->SendScintilla(B::SCI_VISIBLEFROMDOCLINE, line0));
}

int DocEditor::leftChar() const
{
    long w = m_view->SendScintilla(B::SCI_TEXTWIDTH, B::STYLE_DEFAULT, "W");
    return w > 0 ? int(m_view->SendScintilla(B::SCI_GETXOFFSET) / w) + 1 : 1;
}

void DocEditor::setLeftChar(int column)
{
    long w = m_view->SendScintilla(B::SCI_TEXTWIDTH, B::STYLE_DEFAULT, "W");
    m_view->SendScintilla(B::SCI_SETXOFFSET, qMax(0, column - 1) * w);
}

int DocEditor::linesInWindow() const
{
    return int(m_view->SendScintilla(B::SCI_LINESONSCREEN));
}

bool DocEditor::coordAtPoint(const QPoint& p, BufferCoord& c) const
{
    const long b = m_view->SendScintilla(B::SCI_POSITIONFROMPOINTCLOSE, p.x(), long(p.y()));
    if (b < 0)
        return false;
    c = coordFromByte(int(b));
    return true;
}

QPoint DocEditor::pointAtCoord(BufferCoord c) const
{
    const long b = byteFromCoord(c);
    return {int(m_view->SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, b)), int(m_view->SendScintilla(B::SCI_POINTYFROMPOSITION, 0UL, b))};
}

// ---- flags ----------------------------------------------------------------------------

void DocEditor::setModified(bool m)
{
    // Scintilla only knows "saved here"; a document marked modified by a command keeps the
    // mark until it is saved.
    m_forcedModified = m;
    if (!m)
        m_view->QsciScintilla::setModified(false);
}

namespace {
// Room made beyond a loaded text: at least this, and a thirty-second part of a large text, so
// that an edit lengthening a large text a little (a replace-all putting a longer word in for
// every match) grows into it: outgrown, the editor copies its text and its styles whole into
// fresh memory.
constexpr qsizetype kLoadSpare = 64 * 1024;
constexpr qsizetype kLoadSpareShare = 32;
} // namespace

void DocEditor::beginLoad(qsizetype totalBytes)
{
    // Nothing is announced piece by piece: listeners would convert every piece to a string.
    m_view->SendScintilla(B::SCI_SETUNDOCOLLECTION, 0ul);
    m_view->SendScintilla(B::SCI_SETMODEVENTMASK, 0ul);
    // A read-only document takes its file's text all the same.
    m_loadingReadOnly = m_view->SendScintilla(B::SCI_GETREADONLY) != 0;
    m_view->SendScintilla(B::SCI_SETREADONLY, 0ul);
    m_view->SendScintilla(B::SCI_CLEARALL);
    // Room for the whole text at once: a buffer grown piece by piece is copied again and again.
    // A little more than the text: reading the text in place (textBytes) needs a spare byte
    // beyond it, and without it the whole buffer would be copied once more.
    reserveLoad(totalBytes);
}

void DocEditor::reserveLoad(qsizetype totalBytes)
{
    // The editor grows only: a second call with the same size costs nothing.
    m_view->SendScintilla(B::SCI_ALLOCATE, ulong(totalBytes + std::max(kLoadSpare, totalBytes / kLoadSpareShare)));
}

void DocEditor::appendLoad(QByteArrayView utf8)
{
    if (!utf8.isEmpty())
        m_view->SendScintilla(B::SCI_APPENDTEXT, ulong(utf8.size()), utf8.data());
}

void DocEditor::endLoad()
{
    m_view->SendScintilla(B::SCI_SETREADONLY, ulong(m_loadingReadOnly));
    m_view->SendScintilla(B::SCI_SETMODEVENTMASK, ulong(B::SC_MODEVENTMASKALL));
    m_view->SendScintilla(B::SCI_SETUNDOCOLLECTION, 1ul);
    m_view->SendScintilla(B::SCI_GOTOPOS, 0ul);
    m_view->SendScintilla(B::SCI_EMPTYUNDOBUFFER);
    m_view->SendScintilla(B::SCI_SETSAVEPOINT);
    setModified(false);
    emit textChanged();
}

void DocEditor::loadText(QByteArrayView utf8)
{
    beginLoad(utf8.size());
    appendLoad(utf8);
    endLoad();
}

QByteArray DocEditor::textBytes() const
{
    const long length = m_view->SendScintilla(B::SCI_GETLENGTH);
    const auto* p = reinterpret_cast<const char*>(m_view->SendScintilla(B::SCI_GETCHARACTERPOINTER));
    return QByteArray::fromRawData(p ? p : "", p ? length : 0);
}

qsizetype DocEditor::byteLength() const
{
    return qsizetype(m_view->SendScintilla(B::SCI_GETLENGTH));
}

QByteArray DocEditor::wholeTextBytes() const
{
    const long length = m_view->SendScintilla(B::SCI_GETLENGTH);
    if (length <= 0)
        return {};
    const auto* bytes = reinterpret_cast<const char*>(m_view->SendScintilla(B::SCI_GETCHARACTERPOINTER));
    return QByteArray(bytes, qsizetype(length));
}

bool DocEditor::hasLineLongerThan(int bytes) const
{
    for (long l = 0, n = m_view->SendScintilla(B::SCI_GETLINECOUNT); l < n; ++l)
        if (m_view->SendScintilla(B::SCI_LINELENGTH, ulong(l)) > bytes)
            return true;
    return false;
}

int DocEditor::selectionAlpha() const
{
    return int(m_view->SendScintilla(B::SCI_GETSELALPHA));
}

void DocEditor::setSelectionAlpha(int alpha)
{
    m_view->SendScintilla(B::SCI_SETSELALPHA, long(alpha));
}

// ---- bookmarks ------------------------------------------------------------------------

void DocEditor::setBookMark(int n, int x, int y)
{
    if (n < 0 || n > 9 || y < 1 || y > lineCount())
        return;
    clearBookMark(n);
    m_bookmarkHandle[n] = m_view->markerAdd(y - 1, kBookmarkMarkerBase + n);
    m_bookmarkColumn[n] = qMax(1, x);
}

bool DocEditor::getBookMark(int n, int& x, int& y) const
{
    if (!isBookmark(n))
        return false;
    x = m_bookmarkColumn[n];
    y = m_view->markerLine(m_bookmarkHandle[n]) + 1;
    return true;
}

void DocEditor::replaceSelectionKeepingBookmarks(const QString& text)
{
    struct Mark
    {
        bool set = false;
        int x = 0, y = 0;
    };
    Mark marks[10];
    for (int n = 0; n < 10; ++n)
        marks[n].set = getBookMark(n, marks[n].x, marks[n].y);
    replaceSelectedText(text);
    for (int n = 0; n < 10; ++n)
        if (marks[n].set)
            setBookMark(n, marks[n].x, marks[n].y);
}

bool DocEditor::isBookmark(int n) const
{
    return n >= 0 && n <= 9 && m_bookmarkHandle[n] >= 0 && m_view->markerLine(m_bookmarkHandle[n]) >= 0;
}

void DocEditor::clearBookMark(int n)
{
    if (n < 0 || n > 9 || m_bookmarkHandle[n] < 0)
        return;
    m_view->markerDeleteHandle(m_bookmarkHandle[n]);
    m_bookmarkHandle[n] = -1;
}

void DocEditor::gotoBookMark(int n)
{
    int x, y;
    if (getBookMark(n, x, y))
        setCaretXY({x, y});
}

// ---- update bracket -------------------------------------------------------------------

// QScintilla reports every change to the accessibility layer with a count of characters
// from the start of the text, which makes each edit cost the length of the document. Inside
// the bracket changes go unreported, and one textChanged follows at its end.
void DocEditor::beginUpdate()
{
    if (m_updateDepth++ == 0) {
        m_view->beginUndoAction();
        m_view->viewport()->setUpdatesEnabled(false);
        m_view->SendScintilla(B::SCI_SETMODEVENTMASK, 0L);
    }
}

void DocEditor::endUpdate()
{
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0) {
        m_view->endUndoAction();
        m_view->SendScintilla(B::SCI_SETMODEVENTMASK, long(B::SC_MODEVENTMASKALL));
        m_view->viewport()->setUpdatesEnabled(true);
        m_view->SendScintilla(B::SCI_SCROLLCARET);
        m_view->viewport()->update();
        emit textChanged();
    }
}

void DocEditor::undo()
{
    // A bracketed edit undoes in many steps: unreported, like the edit itself.
    beginUpdateQuiet();
    m_view->QsciScintilla::undo();
    endUpdateQuiet();
}

void DocEditor::redo()
{
    beginUpdateQuiet();
    m_view->QsciScintilla::redo();
    endUpdateQuiet();
}

void DocEditor::beginUpdateQuiet()
{
    if (m_updateDepth == 0)
        m_view->SendScintilla(B::SCI_SETMODEVENTMASK, 0L);
}

void DocEditor::endUpdateQuiet()
{
    if (m_updateDepth == 0) {
        m_view->SendScintilla(B::SCI_SETMODEVENTMASK, long(B::SC_MODEVENTMASKALL));
        emit textChanged();
    }
}

// ---- appearance -----------------------------------------------------------------------

void DocEditor::setRightEdge(int column)
{
    m_rightEdge = column;
    m_view->setEdgeMode(column > 0 ? QsciScintilla::EdgeLine : QsciScintilla::EdgeNone);
    m_view->setEdgeColumn(column);
    m_view->setEdgeColor(m_view->paper());
}

void DocEditor::setActiveLineColor(const QColor& c)
{
    m_activeLineColor = c;
    m_view->setCaretLineVisible(c.isValid());
    // The light default grey would sit under light text in the dark theme.
    if (c.isValid())
        m_view->setCaretLineBackgroundColor(HighlighterStore::darkLook() ? DarkLook::background(c) : c);
}

void DocEditor::setGutterVisible(bool on)
{
    m_gutterVisible = on;
    m_view->setMarginWidth(0, on ? QStringLiteral("00000") : QString());
    if (!on)
        m_view->setMarginWidth(0, 0);
    m_view->setMarginWidth(1, on ? 12 : 0);
}

void DocEditor::setGutterColors(const QColor& back, const QColor& fore)
{
    m_view->setMarginsBackgroundColor(back);
    m_view->setMarginsForegroundColor(fore);
}

void DocEditor::setWordWrap(bool on)
{
    m_view->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
}

void DocEditor::setShowSpecialChars(bool on)
{
    m_specialChars = on;
    m_view->setWhitespaceVisibility(on ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    m_view->setEolVisibility(on);
}

void DocEditor::setScrollPastEol(bool on)
{
    m_scrollPastEol = on;
    m_view->SendScintilla(B::SCI_SETVIRTUALSPACEOPTIONS,
                          on ? (B::SCVS_RECTANGULARSELECTION | B::SCVS_USERACCESSIBLE) : B::SCVS_RECTANGULARSELECTION);
}

void DocEditor::setExtraLineSpacing(int pixels)
{
    m_extraLineSpacing = qMax(0, pixels);
    m_view->setExtraAscent(m_extraLineSpacing / 2);
    m_view->setExtraDescent(m_extraLineSpacing - m_extraLineSpacing / 2);
}

// ---- search and replace ---------------------------------------------------------------

namespace {
// One replacement of a replace-all: bytes [from, to) of the text become `length` bytes of a pool
// of replacement texts, from `at`.
struct ByteEdit
{
    long from;
    long to;
    qsizetype at;
    qsizetype length;
};

// The length of a text in UTF-8, as the editor holds it.
long utf8Length(QStringView text)
{
    long n = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        n += u < 0x80 ? 1 : u < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    }
    return n;
}

// A block of a replace-all is put in with one replacement of the editor, built here at most this long.
constexpr qsizetype kBlockBytes = qsizetype(1) << 20;
constexpr long kSearchPieceBytes = 1L << 20;

// Puts the edits (in text order, apart) into the text as one undo step. One replacement per match
// costs the editor its bookkeeping 100,000 times over on a large run, so the matches and the text
// between them go in as whole blocks. A block never takes in the start of a line that carries
// markers (the bookmarks): a removed line hands its markers to the line above, and neither the
// run nor its undo would leave them where they were.
void replaceInBlocks(DocEditor& editor, QsciScintilla& view, const QList<ByteEdit>& edits, const QByteArray& pool)
{
    if (edits.isEmpty())
        return;
    QList<long> markedStarts;
    for (long line = long(view.SendScintilla(B::SCI_MARKERNEXT, 0ul, ~0L)); line >= 0;
         line = long(view.SendScintilla(B::SCI_MARKERNEXT, ulong(line + 1), ~0L)))
        markedStarts.append(long(view.SendScintilla(B::SCI_POSITIONFROMLINE, ulong(line))));
    // The text between the edits is read from the editor block by block: what follows the last
    // block is still the original text, moved by `shift`. A copy of the whole text would cost
    // fresh memory the size of the file on every run.
    // Room for what the run adds, made at once while the gap is still where it is: the editor
    // would grow its buffers in the middle of the run, moving the text behind the gap to the end
    // and back for the text and its styles alike.
    long growth = 0;
    for (const ByteEdit& e : edits)
        growth += long(e.length) - (e.to - e.from);
    if (growth > 0)
        view.SendScintilla(B::SCI_ALLOCATE, ulong(view.SendScintilla(B::SCI_GETLENGTH) + growth + kLoadSpare));
    editor.beginUpdate();
    long shift = 0; // what the blocks so far added before the next one
    qsizetype marked = 0;
    QByteArray block;
    for (qsizetype i = 0; i < edits.size();) {
        const long from = edits.at(i).from;
        while (marked < markedStarts.size() && markedStarts.at(marked) < from)
            ++marked;
        // Text put in where a marked line starts moves its markers down with every line break
        // it brings: such a block holds its one match, as the match's own replacement would.
        const bool alone = marked < markedStarts.size() && markedStarts.at(marked) == from;
        long end = from;
        qsizetype j = i;
        qsizetype blockSize = 0;
        for (; j < edits.size(); ++j) {
            const ByteEdit& e = edits.at(j);
            if (j > i) {
                // A line start inside a match goes with the match, as it would on its own.
                while (marked < markedStarts.size() && markedStarts.at(marked) <= end)
                    ++marked;
                if (alone || blockSize >= kBlockBytes || (marked < markedStarts.size() && markedStarts.at(marked) <= e.from))
                    break;
            }
            blockSize += (e.from - end) + e.length;
            end = e.to;
        }
        // The gap sits before this block's start after the last replacement: no bytes move.
        const auto* original = reinterpret_cast<const char*>(view.SendScintilla(B::SCI_GETRANGEPOINTER, ulong(from + shift), end - from));
        block.clear();
        block.reserve(blockSize);
        long at = from;
        for (qsizetype k = i; k < j; ++k) {
            const ByteEdit& e = edits.at(k);
            block.append(original + (at - from), e.from - at);
            block.append(pool.constData() + e.at, e.length);
            at = e.to;
        }
        view.SendScintilla(B::SCI_SETTARGETRANGE, ulong(from + shift), end + shift);
        view.SendScintilla(B::SCI_REPLACETARGET, ulong(block.size()), block.constData());
        shift += long(block.size()) - (end - from);
        i = j;
    }
    editor.endUpdate();
}
} // namespace

bool DocEditor::filterAccepts(int line, int column)
{
    return !m_searchGuide || m_searchGuide->accepts(line, column);
}

int DocEditor::searchAndReplace(const QString& search, const QString& replace, int options, const QString& numberTemplate)
{
    if (!m_searchEngine)
        throw std::runtime_error("Nincs keresőmotor rendelve a szerkesztőhöz");
    if (search.isEmpty())
        return 0;

    const bool backward = options & FindBackwards;
    bool prompt = (options & FindPrompt) && m_searchGuide;
    const bool doReplace = options & FindReplaceOne;
    bool replaceAll = options & FindReplaceAll;
    const bool fromCursor = !(options & FindEntireScope);
    const bool selectedOnly = (options & FindSelectedOnly) && selAvail();
    const bool columnMode = m_selectionMode == SelectionMode::Column;

    BufferCoord ptStart, ptEnd, ptCurrent;
    if (selectedOnly) {
        ptStart = blockBegin();
        ptEnd = blockEnd();
        if (m_selectionMode == SelectionMode::Line) {
            ptStart.Char = 1;
            ptEnd.Char = lineText(ptEnd.Line).size() + 1;
        } else if (columnMode && ptStart.Char > ptEnd.Char) {
            std::swap(ptStart.Char, ptEnd.Char);
        }
        ptCurrent = backward ? ptEnd : ptStart;
    } else {
        ptStart = {1, 1};
        ptEnd.Line = lineCount();
        ptEnd.Char = lineText(ptEnd.Line).size() + 1;
        if (fromCursor) {
            if (backward)
                ptEnd = caretXY();
            else
                ptStart = caretXY();
        }
        ptCurrent = backward ? ptEnd : ptStart;
    }

    m_searchEngine->setPattern(search, options);
    const QString patternError = m_searchEngine->patternError();
    if (!patternError.isEmpty()) // the guarded caller reports it like any search failure
        throw std::runtime_error(patternError.toStdString());

    auto inRange = [&](int first, int last) {
        if (columnMode)
            return (first >= ptStart.Char && last <= ptEnd.Char) || (ptEnd.Char - ptStart.Char < 1);
        if (ptCurrent.Line == ptStart.Line && first < ptStart.Char)
            return false;
        if (ptCurrent.Line == ptEnd.Line && last > ptEnd.Char)
            return false;
        return true;
    };

    int result = 0;
    bool bracket = false;
    if (replaceAll && !prompt) {
        beginUpdate();
        bracket = true;
    }
    struct Closer
    {
        DocEditor* e;
        bool& on;
        ~Closer()
        {
            if (on)
                e->endUpdate();
        }
    } closer{this, bracket};

    // Replace-all without a prompt never moves the caret per match (each move makes Scintilla
    // measure the line) and collects its replacements, put in at the end in blocks: the text
    // the matches are found in stays as it was until then.
    int lastReplacedEnd = -1;
    QList<ByteEdit> collected;
    QByteArray collectedTexts;
    long lastCollectedFrom = -1;
    auto finish = [&](int r) {
        if (!collected.isEmpty()) {
            // Backwards they came in reverse order.
            std::stable_sort(collected.begin(), collected.end(), [](const ByteEdit& a, const ByteEdit& b) { return a.from < b.from; });
            long caret = 0; // the end of the replacement made last, in the new text
            for (const ByteEdit& e : collected) {
                if (e.from > lastCollectedFrom)
                    break;
                caret += long(e.length) - (e.to - e.from);
                if (e.from == lastCollectedFrom)
                    caret += e.to;
            }
            replaceInBlocks(*this, *m_view, collected, collectedTexts);
            m_view->SendScintilla(B::SCI_SETSEL, caret, caret);
        } else if (lastReplacedEnd >= 0) {
            setSelStart(lastReplacedEnd);
        }
        return r;
    };

    // A quiet run forwards over whole lines searches them all at once where the engine can: one
    // search of the text costs less than one per line, and every position is counted on from the
    // match before.
    const bool quietRun = replaceAll && !prompt && !backward && !columnMode && numberTemplate.isEmpty();
    if (quietRun && ptStart.Line <= ptEnd.Line) {
        const bool usesGroups = replace.contains(QLatin1Char('$'));
        const QByteArray fixed = usesGroups ? QByteArray() : m_searchEngine->replace({0, 0}, replace).toUtf8();
        const long rangeEnd = long(m_view->SendScintilla(B::SCI_GETLINEENDPOSITION, ulong(ptEnd.Line - 1)));
        // The lines are searched a piece at a time through one reused string: a copy of a large
        // text as a whole would take fresh memory twice its size, which costs more than the search.
        QString piece;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        bool searched = true;
        for (int line0 = ptStart.Line - 1; searched && line0 <= ptEnd.Line - 1;) {
            const long firstByte = long(m_view->SendScintilla(B::SCI_POSITIONFROMLINE, ulong(line0)));
            const int lastLine0 =
                std::min(ptEnd.Line - 1, int(m_view->SendScintilla(B::SCI_LINEFROMPOSITION, ulong(firstByte + kSearchPieceBytes))));
            const long lastByte = std::min(rangeEnd, long(m_view->SendScintilla(B::SCI_GETLINEENDPOSITION, ulong(lastLine0))));
            const long size = std::max(0L, lastByte - firstByte);
            const auto* bytes =
                reinterpret_cast<const unsigned char*>(m_view->SendScintilla(B::SCI_GETRANGEPOINTER, ulong(firstByte), size));
            if (piece.capacity() < size)
                piece.reserve(size);
            piece.resize(size);
            piece.resize(decoder.appendToBuffer(piece.data(), QByteArrayView(bytes, size)) - piece.constData());
            // Counted as the editor counts, so a text the decoder read otherwise goes line by line.
            const auto found = piece.size() == unitsInBytes(int(firstByte), int(lastByte))
                ? m_searchEngine->findAllInLines(piece, usesGroups)
                : std::nullopt;
            searched = found.has_value();
            if (!searched)
                break;
            const int firstIndex = lineStartIndex(line0);
            long byte = firstByte;
            qsizetype unit = 0;
            // The byte where the piece's unit `to` starts, counted on from the last one asked.
            auto byteAt = [&](qsizetype to) {
                for (; unit < to; ++byte) {
                    const unsigned char c = bytes[byte - firstByte];
                    unit += !EncodingScan::isUtf8Continuation(c) + (c >= 0xF0);
                }
                while (byte < lastByte && EncodingScan::isUtf8Continuation(bytes[byte - firstByte]))
                    ++byte;
                return byte;
            };
            for (const SearchEngine::Match& m : *found) {
                const long from = byteAt(m.position);
                const long to = byteAt(m.position + m.length);
                const int matchLine0 = int(m_view->SendScintilla(B::SCI_LINEFROMPOSITION, ulong(from)));
                ptCurrent.Line = matchLine0 + 1;
                const int column = firstIndex + m.position - lineStartIndex(matchLine0) + 1;
                if (!inRange(column, column + m.length) || !filterAccepts(ptCurrent.Line, column)
                    || !filterAccepts(ptCurrent.Line, column + std::max(m.length, 1) - 1))
                    continue;
                ++result;
                lastCollectedFrom = from;
                if (usesGroups) {
                    const QByteArray made = m_searchEngine->replace(m, replace).toUtf8();
                    collected.append({from, to, collectedTexts.size(), made.size()});
                    collectedTexts += made;
                } else {
                    collected.append({from, to, 0, fixed.size()});
                }
            }
            line0 = lastLine0 + 1;
        }
        if (searched) {
            if (!usesGroups)
                collectedTexts = fixed;
            return finish(result);
        }
        // Nothing was changed yet: the line-by-line search starts over.
        result = 0;
        lastCollectedFrom = -1;
        collected.clear();
        collectedTexts.clear();
        ptCurrent = backward ? ptEnd : ptStart;
    }

    // A search from the caret with nothing selected passes over an empty match right there:
    // finding it would change nothing, and the next search would find it again.
    const bool passEmptyAtCaret = fromCursor && !selectedOnly && !selAvail() && !doReplace && !replaceAll;
    const BufferCoord caret = caretXY();
    while (ptCurrent.Line >= ptStart.Line && ptCurrent.Line <= ptEnd.Line) {
        const QString line = lineText(ptCurrent.Line);
        const QList<SearchEngine::Match> found = m_searchEngine->findAll(line);
        int offset = 0;
        // Quiet matches are placed in the editor's bytes from the line's first byte and the UTF-8
        // length of what comes before them, while the line is as it was read and its bytes are
        // what the line says (-1 before the first is placed, -2 when they are not).
        long lineByte = -1;
        bool lineAsRead = true;
        for (int k = 0; k < found.size(); ++k) {
            const SearchEngine::Match& m = found.at(backward ? found.size() - 1 - k : k);
            const int nFound = m.position + offset;
            const int nLen = m.length;
            if (!inRange(nFound, nFound + nLen))
                continue;
            if (passEmptyAtCaret && nLen == 0 && ptCurrent.Line == caret.Line && nFound == caret.Char)
                continue;
            const bool quiet = replaceAll && !prompt;
            // The attribute filter decides about the token where the match starts.
            if (!quiet)
                setCaretXY({nFound, ptCurrent.Line});
            if (!filterAccepts(ptCurrent.Line, nFound))
                continue;
            ++result;
            ptCurrent.Char = nFound;
            const int startIndex = quiet && numberTemplate.isEmpty() ? -1 : indexFromCoord(ptCurrent);
            if (!quiet) {
                setBlockBegin(ptCurrent);
                setBlockEnd({nFound + nLen, ptCurrent.Line});
                if (backward) // a search backwards goes on from the match's start
                    m_view->SendScintilla(B::SCI_SETSEL, m_view->SendScintilla(B::SCI_GETSELECTIONEND),
                                          m_view->SendScintilla(B::SCI_GETSELECTIONSTART));
            }
            ptCurrent.Char += nLen;
            if (!(doReplace || replaceAll))
                return result;

            ReplaceAction action = ReplaceAction::Replace;
            if (prompt) {
                action = m_searchGuide->askReplace(search, replace, ptCurrent.Line, nFound);
                if (action == ReplaceAction::Cancel)
                    return finish(result - 1);
            }
            if (action == ReplaceAction::Skip) {
                --result;
            } else {
                if (action == ReplaceAction::ReplaceAll) {
                    replaceAll = true;
                    prompt = false;
                    if (!bracket) {
                        beginUpdate();
                        bracket = true;
                    }
                }
                // Asked again about the token at the end of the selected match: its last
                // character, since the one after the caret belongs to the next token (a keyword
                // followed by a space would never be replaced).
                if (!filterAccepts(ptCurrent.Line, ptCurrent.Char - (nLen > 0 ? 1 : 0))) {
                    --result;
                    action = ReplaceAction::Skip;
                } else {
                    QString replacement = replace;
                    if (!numberTemplate.isEmpty()) {
                        QString expr = numberTemplate;
                        expr.replace(kNumTag, textRange(startIndex, nLen), Qt::CaseInsensitive);
                        QString value;
                        if (evaluateExpressionOrWarn(expr, value, true))
                            replacement = value;
                    }
                    const QString text = m_searchEngine->replace(m, replacement);
                    if (quiet) {
                        // The text does not change until the end: nothing after the match moves.
                        const QByteArray bytes = text.toUtf8();
                        if (lineByte == -1) {
                            const long start = long(m_view->SendScintilla(B::SCI_POSITIONFROMLINE, ulong(ptCurrent.Line - 1)));
                            const long end = long(m_view->SendScintilla(B::SCI_GETLINEENDPOSITION, ulong(ptCurrent.Line - 1)));
                            lineByte = utf8Length(line) == end - start ? start : -2;
                        }
                        long to = 0;
                        if (lineAsRead && lineByte >= 0) {
                            lastCollectedFrom = lineByte + utf8Length(QStringView(line).left(nFound - 1));
                            to = lastCollectedFrom + utf8Length(QStringView(line).mid(nFound - 1, nLen));
                        } else {
                            const int at = indexFromCoord({nFound, ptCurrent.Line});
                            lastCollectedFrom = byteFromIndex(at);
                            to = byteFromIndex(at + nLen);
                        }
                        collected.append({lastCollectedFrom, to, collectedTexts.size(), bytes.size()});
                        collectedTexts += bytes;
                        continue;
                    }
                    setSelText(text);
                    lineAsRead = false;
                    lastReplacedEnd = startIndex + int(text.size());
                }
            }
            if (!backward) {
                if (action == ReplaceAction::Skip) {
                    if (!quiet)
                        setCaretXY({nFound + nLen, ptCurrent.Line});
                } else {
                    // The rest of the line now follows the replacement, which may have put
                    // line breaks in: later matches of the line and the scope's end move with it.
                    // Read at the caret, which stands after the replacement: the count of
                    // UTF-16 units from the text's start can be behind the edit there.
                    const BufferCoord after = coordFromByte(int(m_view->SendScintilla(B::SCI_GETCURRENTPOS)));
                    const int shift = after.Char - (nFound + nLen);
                    const int linesAdded = after.Line - ptCurrent.Line;
                    offset += shift;
                    if (!columnMode && ptCurrent.Line == ptEnd.Line)
                        ptEnd.Char += shift;
                    ptEnd.Line += linesAdded;
                    ptCurrent.Line = after.Line;
                }
            }
            if (!replaceAll)
                return finish(result);
        }
        ptCurrent.Line += backward ? -1 : 1;
    }
    return finish(result);
}

// ---- highlighter attributes -----------------------------------------------------------

void DocEditor::ensureStyled(int bytePos) const
{
    long styled = m_view->SendScintilla(B::SCI_GETENDSTYLED);
    if (styled <= bytePos) {
        int line0 = int(m_view->SendScintilla(B::SCI_LINEFROMPOSITION, bytePos));
        long end = m_view->SendScintilla(B::SCI_GETLINEENDPOSITION, line0);
        m_view->SendScintilla(B::SCI_COLOURISE, styled, end + 1 > m_view->SendScintilla(B::SCI_GETLENGTH) ? -1L : end + 1);
    }
}

TokenAttribute DocEditor::attributeAt(int line, int column) const
{
    TokenAttribute a;
    QsciLexer* lx = m_view->lexer();
    if (!lx || line < 1 || line > lineCount() || column < 1 || column > lineLengthUnits(line - 1))
        return a;
    int b = byteFromCoord({column, line});
    ensureStyled(b);
    a.style = int(m_view->SendScintilla(B::SCI_GETSTYLEAT, b)) & 0xff;
    a.valid = true;
    a.name = lx->description(a.style);
    a.foreground = lx->color(a.style);
    a.background = lx->paper(a.style);
    QFont f = lx->font(a.style);
    a.fontStyle = (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
    return a;
}

// The run of text around the caret (or the mouse) whose characters share one highlighter
// attribute, cut at stop characters (never at the line's last character). Empty for an
// empty text, a caret at the very beginning, or no highlighter.
QString DocEditor::attributeSpanAtCaret(bool select, const QString& stopChars, bool atMouse)
{
    if (!m_view->lexer() || byteLength() == 0)
        return {};
    BufferCoord pos = caretXY();
    if (atMouse) {
        QPoint p = m_view->viewport()->mapFromGlobal(QCursor::pos());
        long b = m_view->SendScintilla(B::SCI_POSITIONFROMPOINTCLOSE, p.x(), long(p.y()));
        if (b < 0)
            return {};
        pos = coordFromByte(int(b));
    }
    if (pos.Line == 1 && pos.Char == 1)
        return {};
    const QString line = lineText(pos.Line);
    const TokenAttribute at = attributeAt(pos.Line, pos.Char);
    if (!at.valid)
        return {};
    // The style of every UTF-16 column of the line, read once.
    const long lineStart = m_view->SendScintilla(B::SCI_POSITIONFROMLINE, pos.Line - 1);
    const long lineEnd = m_view->SendScintilla(B::SCI_GETLINEENDPOSITION, pos.Line - 1);
    ensureStyled(int(lineEnd > lineStart ? lineEnd - 1 : lineStart));
    QList<int> styles;
    styles.reserve(line.size());
    if (lineEnd > lineStart) {
        auto* p = reinterpret_cast<const unsigned char*>(m_view->SendScintilla(B::SCI_GETRANGEPOINTER, lineStart, lineEnd - lineStart));
        QByteArray bytes(reinterpret_cast<const char*>(p), int(lineEnd - lineStart));
        for (int b = 0; b < bytes.size(); ++b) {
            const unsigned char c = static_cast<unsigned char>(bytes.at(b));
            if (EncodingScan::isUtf8Continuation(c))
                continue;
            const int style = int(m_view->SendScintilla(B::SCI_GETSTYLEAT, lineStart + b)) & 0xff;
            styles.append(style);
            if (c >= 0xF0)
                styles.append(style); // both halves of a surrogate pair
        }
    }
    auto accepted = [&](int col) {
        if (col < 1 || col > line.size() || col > styles.size())
            return false;
        if (!stopChars.isEmpty() && col < line.size() && stopChars.contains(line.at(col - 1)))
            return false;
        return styles.at(col - 1) == at.style;
    };
    int start = pos.Char;
    for (int c = pos.Char - 1; c >= 1 && accepted(c); --c)
        start = c;
    int end = pos.Char;
    while (end <= line.size() && accepted(end))
        ++end;
    if (end <= start)
        return {};
    const QString run = line.mid(start - 1, end - start);
    if (select) {
        setBlockBegin({start, pos.Line});
        setBlockEnd({end, pos.Line});
    }
    return run;
}

// ---- clipboard ------------------------------------------------------------------------

void DocEditor::copy()
{
    if (m_view->SendScintilla(B::SCI_GETSELECTIONEMPTY))
        return;
    m_view->QsciScintilla::copy();
}

void DocEditor::cut()
{
    if (m_view->SendScintilla(B::SCI_GETSELECTIONEMPTY) || m_view->isReadOnly())
        return;
    m_view->QsciScintilla::cut();
}

void DocEditor::paste()
{
    if (m_view->isReadOnly())
        return;
    m_view->beginUndoAction();
    const QMimeData* md = QApplication::clipboard()->mimeData();
    if (md && md->hasFormat(QLatin1String(kLineSelectionMime)) && !md->hasFormat(QStringLiteral("text/x-qscintilla-rectangular"))) {
        // Whole lines go in above the caret's line.
        const int line0 = caretY() - 1;
        long start = m_view->SendScintilla(B::SCI_POSITIONFROMLINE, line0);
        m_view->SendScintilla(B::SCI_SETSEL, start, start);
    }
    m_view->QsciScintilla::paste();
    m_view->endUndoAction();
}

// ---- indicators -----------------------------------------------------------------------

void DocEditor::fillIndicator(int indicator, int index, int length)
{
    const int a = byteFromIndex(index);
    const int b = byteFromIndex(index + qMax(0, length));
    m_view->SendScintilla(B::SCI_SETINDICATORCURRENT, indicator);
    m_view->SendScintilla(B::SCI_INDICATORFILLRANGE, a, long(b - a));
}

void DocEditor::fillIndicator(int indicator, BufferCoord from, int length)
{
    const auto [a, b] = byteSpan(from, length);
    m_view->SendScintilla(B::SCI_SETINDICATORCURRENT, indicator);
    m_view->SendScintilla(B::SCI_INDICATORFILLRANGE, a, long(b - a));
}

void DocEditor::clearIndicator(int indicator)
{
    m_view->SendScintilla(B::SCI_SETINDICATORCURRENT, indicator);
    m_view->SendScintilla(B::SCI_INDICATORCLEARRANGE, 0UL, m_view->SendScintilla(B::SCI_GETLENGTH));
}

bool DocEditor::indicatorAt(int indicator, int index) const
{
    return m_view->SendScintilla(B::SCI_INDICATORVALUEAT, indicator, long(byteFromIndex(index))) != 0;
}

bool DocEditor::indicatorAt(int indicator, BufferCoord c) const
{
    return m_view->SendScintilla(B::SCI_INDICATORVALUEAT, indicator, long(byteFromCoord(c))) != 0;
}

// ---- keys -----------------------------------------------------------------------------

void DocEditor::addKeyHook(IEditorKeyHook* hook)
{
    if (!m_keyHooks.contains(hook))
        m_keyHooks.append(hook);
}

void DocEditor::removeKeyHook(IEditorKeyHook* hook)
{
    m_keyHooks.removeAll(hook);
}

// ---- intent-named services for the rest of the program ----------------------------------

int DocEditor::horizontalOffset() const
{
    return int(m_view->SendScintilla(B::SCI_GETXOFFSET));
}

void DocEditor::setHorizontalOffset(int pixels)
{
    m_view->SendScintilla(B::SCI_SETXOFFSET, pixels);
}

void DocEditor::goToTextEnd()
{
    m_view->SendScintilla(B::SCI_DOCUMENTEND);
}

QPoint DocEditor::caretPoint() const
{
    const long pos = m_view->SendScintilla(B::SCI_GETCURRENTPOS);
    return {int(m_view->SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, pos)),
            int(m_view->SendScintilla(B::SCI_POINTYFROMPOSITION, 0UL, pos))};
}

int DocEditor::lineHeight() const
{
    return int(m_view->SendScintilla(B::SCI_TEXTHEIGHT, 0UL));
}

int DocEditor::caretIndex() const
{
    return indexFromByte(int(m_view->SendScintilla(B::SCI_GETCURRENTPOS)));
}

BufferCoord DocEditor::caretTextXY() const
{
    return coordFromByte(int(m_view->SendScintilla(B::SCI_GETCURRENTPOS)));
}

int DocEditor::anchorIndex() const
{
    return indexFromByte(int(m_view->SendScintilla(B::SCI_GETANCHOR)));
}

void DocEditor::clearSelection()
{
    m_view->SendScintilla(B::SCI_SETEMPTYSELECTION, m_view->SendScintilla(B::SCI_GETCURRENTPOS));
}

void DocEditor::selectWordAtCaret()
{
    const long pos = m_view->SendScintilla(B::SCI_GETCURRENTPOS);
    const long from = m_view->SendScintilla(B::SCI_WORDSTARTPOSITION, pos, 1L);
    const long to = m_view->SendScintilla(B::SCI_WORDENDPOSITION, pos, 1L);
    m_view->SendScintilla(B::SCI_SETSEL, from, to);
}

bool DocEditor::canPaste() const
{
    return m_view->SendScintilla(B::SCI_CANPASTE) != 0;
}

void DocEditor::setFreeCaret(bool on)
{
    m_view->SendScintilla(B::SCI_SETVIRTUALSPACEOPTIONS, on ? B::SCVS_USERACCESSIBLE : B::SCVS_NONE);
}

void DocEditor::replaceRange(int index, int length, const QString& text)
{
    const int a = byteFromIndex(index);
    const int b = byteFromIndex(index + qMax(0, length));
    const QByteArray bytes = text.toUtf8();
    m_view->SendScintilla(B::SCI_SETTARGETRANGE, a, long(b));
    m_view->SendScintilla(B::SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
}

namespace {
char asciiLower(char c)
{
    return unsigned(uchar(c)) - 'A' < 26u ? char(c | 0x20) : c;
}

bool sameIgnoringAsciiCase(char a, char b)
{
    return asciiLower(a) == asciiLower(b);
}

struct AsciiFoldHash
{
    size_t operator()(char c) const { return size_t(uchar(c >= 'A' && c <= 'Z' ? c + 32 : c)); }
};

// Whether a search for `what` ignoring case can run on the UTF-8 bytes of `hay`: an ASCII text
// matches only ASCII bytes, but for the few characters that fold into an ASCII letter
// (KELVIN SIGN, LONG S, and the dotted capital I to be safe): with one of those about, the
// text is searched as UTF-16.
bool foldsInBytes(std::string_view what, std::string_view hay)
{
    if (std::any_of(what.begin(), what.end(), [](char c) { return uchar(c) >= 0x80; }))
        return false;
    auto holds = [&](char letter) {
        return std::any_of(what.begin(), what.end(), [&](char c) { return sameIgnoringAsciiCase(c, letter); });
    };
    return !(holds('k') && hay.find("\xE2\x84\xAA") != std::string_view::npos)
        && !(holds('s') && hay.find("\xC5\xBF") != std::string_view::npos)
        && !(holds('i') && hay.find("\xC4\xB0") != std::string_view::npos);
}

// Calls found(offset) for each occurrence of `what` in `hay`, left to right and apart. UTF-8 is
// self-synchronising, so a match always starts on a character.
template <typename Found> void forEachMatch(std::string_view hay, std::string_view what, bool ignoreCase, Found found)
{
    if (what.empty())
        return;
    if (!ignoreCase) {
        for (size_t at = hay.find(what); at != std::string_view::npos; at = hay.find(what, at + what.size()))
            found(at);
        return;
    }
    // The text is folded to lower case a piece at a time into one reused buffer and searched byte
    // for byte there: a search comparing through a folding predicate costs several times more.
    std::string needle(what);
    for (char& c : needle)
        c = asciiLower(c);
    constexpr size_t kPiece = 64 * 1024;
    std::string piece(kPiece + needle.size(), '\0');
    size_t resume = 0; // where the next match may start: matches never overlap
    for (size_t base = 0; base < hay.size(); base += kPiece) {
        // A piece runs on past its part by the needle's length less one: a match starting in
        // the part is found whole.
        const size_t n = std::min(kPiece + needle.size() - 1, hay.size() - base);
        // Through plain pointers: a store through the string's own would reload its pointer on
        // every byte and keep the loop from being vectorised.
        const char* in = hay.data() + base;
        char* out = piece.data();
        for (size_t i = 0; i < n; ++i)
            out[i] = asciiLower(in[i]);
        for (size_t at = std::max(resume, base) - base; at + needle.size() <= n;) {
            const void* hit = memmem(piece.data() + at, n - at, needle.data(), needle.size());
            if (!hit)
                break;
            at = size_t(static_cast<const char*>(hit) - piece.data());
            found(base + at);
            at += needle.size();
            resume = base + at;
        }
    }
}
} // namespace

std::optional<int> DocEditor::replaceLiteralMatches(int start, int length, const QString& search, const QString& replacement,
                                                    Qt::CaseSensitivity cs)
{
    const long from = byteFromIndex(start);
    const long to = byteFromIndex(start + length);
    const QByteArray needle = search.toUtf8();
    if (needle.isEmpty() || to <= from)
        return 0;
    const auto* p = reinterpret_cast<const char*>(m_view->SendScintilla(B::SCI_GETRANGEPOINTER, from, to - from));
    const std::string_view hay(p, size_t(to - from));
    const std::string_view what(needle.constData(), size_t(needle.size()));
    const bool ignoreCase = cs == Qt::CaseInsensitive;
    if (ignoreCase && !foldsInBytes(what, hay))
        return std::nullopt;
    const QByteArray put = replacement.toUtf8();
    QList<ByteEdit> found;
    forEachMatch(hay, what, ignoreCase, [&](size_t at) { found.append({from + long(at), from + long(at + what.size()), 0, put.size()}); });
    replaceInBlocks(*this, *m_view, found, put);
    return int(found.size());
}

bool DocEditor::containsText(const QString& what, Qt::CaseSensitivity cs) const
{
    if (what.isEmpty())
        return false;
    const QByteArray needle = what.toUtf8();
    const QByteArray bytes = textBytes();
    const std::string_view hay(bytes.constData(), size_t(bytes.size()));
    const std::string_view search(needle.constData(), size_t(needle.size()));
    if (cs == Qt::CaseSensitive)
        return hay.find(search) != std::string_view::npos;
    if (!foldsInBytes(search, hay))
        return m_view->text().contains(what, cs);
    const std::boyer_moore_horspool_searcher searcher(search.begin(), search.end(), AsciiFoldHash(), sameIgnoringAsciiCase);
    return searcher(hay.begin(), hay.end()).first != hay.end();
}

void DocEditor::replaceMatches(int start, const QString& rangeText, const QList<std::pair<qsizetype, qsizetype>>& matches,
                               const QString& replacement)
{
    if (matches.isEmpty())
        return;
    const QByteArray put = replacement.toUtf8();
    QList<ByteEdit> edits;
    edits.reserve(matches.size());
    long byte = byteFromIndex(start);
    qsizetype i = 0;
    auto advance = [&](qsizetype to) {
        for (; i < to; ++i) {
            const char16_t c = rangeText.at(i).unicode();
            byte += c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isHighSurrogate(c) ? 4 : QChar::isLowSurrogate(c) ? 0 : 3;
        }
        return byte;
    };
    for (const auto& [at, length] : matches) {
        const long from = advance(at);
        edits.append({from, advance(at + length), 0, put.size()});
    }
    replaceInBlocks(*this, *m_view, edits, put);
}

void DocEditor::highlightRange(int from, int to)
{
    m_view->SendScintilla(B::SCI_COLOURISE, (unsigned long)byteFromIndex(from), to < 0 ? -1L : long(byteFromIndex(to)));
}

int DocEditor::styleAt(int index) const
{
    return int(m_view->SendScintilla(B::SCI_GETSTYLEAT, (unsigned long)byteFromIndex(index)));
}

QList<int> DocEditor::stylesOf(int index, int length) const
{
    QList<int> styles;
    const long from = byteFromIndex(index);
    const long to = byteFromIndex(index + qMax(0, length));
    if (to <= from)
        return styles;
    styles.reserve(length);
    const auto* p = reinterpret_cast<const unsigned char*>(m_view->SendScintilla(B::SCI_GETRANGEPOINTER, from, to - from));
    for (long b = 0; b < to - from; ++b) {
        const unsigned char c = p[b];
        if (EncodingScan::isUtf8Continuation(c))
            continue;
        const int style = int(m_view->SendScintilla(B::SCI_GETSTYLEAT, from + b));
        styles.append(style);
        if (c >= 0xF0)
            styles.append(style); // both halves of a surrogate pair
    }
    return styles;
}

TokenAttribute DocEditor::styleLook(int style) const
{
    auto colour = [](long v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); };
    TokenAttribute a;
    a.valid = true;
    a.style = style;
    a.foreground = colour(m_view->SendScintilla(B::SCI_STYLEGETFORE, long(style)));
    a.background = colour(m_view->SendScintilla(B::SCI_STYLEGETBACK, long(style)));
    a.fontStyle = (m_view->SendScintilla(B::SCI_STYLEGETBOLD, long(style)) ? 1 : 0)
        | (m_view->SendScintilla(B::SCI_STYLEGETITALIC, long(style)) ? 2 : 0)
        | (m_view->SendScintilla(B::SCI_STYLEGETUNDERLINE, long(style)) ? 4 : 0);
    return a;
}

void DocEditor::setIndicatorLook(int indicator, IndicatorLook look, long colour, bool underText, int alpha)
{
    const long kind = look == IndicatorLook::Box ? B::INDIC_FULLBOX
        : look == IndicatorLook::TextColour      ? B::INDIC_TEXTFORE
        : look == IndicatorLook::Hidden          ? B::INDIC_HIDDEN
                                                 : B::INDIC_PLAIN;
    m_view->SendScintilla(B::SCI_INDICSETSTYLE, indicator, kind);
    m_view->SendScintilla(B::SCI_INDICSETFORE, indicator, colour);
    m_view->SendScintilla(B::SCI_INDICSETUNDER, indicator, long(underText));
    if (alpha >= 0)
        m_view->SendScintilla(B::SCI_INDICSETALPHA, indicator, long(alpha));
}

QFont DocEditor::textFont() const
{
    return m_view->lexer() ? m_view->lexer()->defaultFont() : m_view->font();
}

void DocEditor::setIndicatorColour(int indicator, long colour)
{
    m_view->SendScintilla(B::SCI_INDICSETFORE, indicator, colour);
}

void DocEditor::searchSelection(qsizetype& start, qsizetype& end) const
{
    start = indexFromByte(int(m_view->SendScintilla(B::SCI_GETSELECTIONSTART)));
    end = indexFromByte(int(m_view->SendScintilla(B::SCI_GETSELECTIONEND)));
}

void DocEditor::selectFound(qsizetype start, qsizetype end)
{
    m_view->SendScintilla(B::SCI_SETSEL, byteFromIndex(int(start)), long(byteFromIndex(int(end))));
}

void DocEditor::caretToEnd(bool textStart)
{
    m_view->SendScintilla(B::SCI_GOTOPOS, textStart ? 0L : m_view->SendScintilla(B::SCI_GETLENGTH));
}

bool DocEditor::bindsKey(const QKeySequence& key) const
{
    const int k = key.isEmpty() ? 0 : key[0].toCombined();
    if (!k)
        return false;
    for (const QsciCommand* c : m_view->standardCommands()->commands())
        if (c->key() == k || c->alternateKey() == k)
            return true;
    return false;
}

void DocEditor::releaseKeys(const QList<QKeySequence>& keys)
{
    for (const QKeySequence& k : keys) {
        const int key = k.isEmpty() ? 0 : k[0].toCombined();
        if (!key)
            continue;
        for (QsciCommand* c : m_view->standardCommands()->commands()) {
            if (c->key() == key)
                c->setKey(0);
            if (c->alternateKey() == key)
                c->setAlternateKey(0);
        }
    }
}

// ---- the QScintilla widget inside ---------------------------------------------------------

void DocEditor::connectViewSignals()
{
    connect(m_view, &QsciScintilla::textChanged, this, &DocEditor::textChanged);
    connect(m_view, &QsciScintilla::cursorPositionChanged, this, &DocEditor::cursorPositionChanged);
    connect(m_view, &QsciScintilla::selectionChanged, this, &DocEditor::selectionChanged);
    connect(m_view, &QsciScintilla::modificationChanged, this, &DocEditor::modificationChanged);
    connect(m_view, &QsciScintilla::linesChanged, this, &DocEditor::linesChanged);
    connect(m_view, &QsciScintilla::marginClicked, this, &DocEditor::marginClicked);
    connect(m_view, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { emit viewUpdated(); });
}

bool DocEditor::selAvail() const
{
    return !m_view->SendScintilla(B::SCI_GETSELECTIONEMPTY);
}

void DocEditor::ensureCursorPosVisible()
{
    m_view->SendScintilla(B::SCI_SCROLLCARET);
}

void DocEditor::clearUndo()
{
    m_view->SendScintilla(B::SCI_EMPTYUNDOBUFFER);
}

bool DocEditor::modified() const
{
    return m_forcedModified || m_view->isModified();
}

bool DocEditor::wordWrap() const
{
    return m_view->wrapMode() != QsciScintilla::WrapNone;
}

void DocEditor::setTabsToSpaces(bool on)
{
    m_view->setIndentationsUseTabs(!on);
}

bool DocEditor::tabsToSpaces() const
{
    return !m_view->indentationsUseTabs();
}

QString DocEditor::text() const
{
    return m_view->text();
}

void DocEditor::setText(const QString& text)
{
    m_view->setText(text);
}

QString DocEditor::selectedText() const
{
    return m_view->selectedText();
}

void DocEditor::removeSelectedText()
{
    m_view->removeSelectedText();
}

void DocEditor::insert(const QString& text)
{
    m_view->insert(text);
}

void DocEditor::selectAll(bool select)
{
    m_view->selectAll(select);
}

bool DocEditor::isReadOnly() const
{
    return m_view->isReadOnly();
}

void DocEditor::setReadOnly(bool on)
{
    m_view->setReadOnly(on);
}

void DocEditor::beginUndoAction()
{
    m_view->beginUndoAction();
}

void DocEditor::endUndoAction()
{
    m_view->endUndoAction();
}

bool DocEditor::isUndoAvailable() const
{
    return m_view->isUndoAvailable();
}

bool DocEditor::isRedoAvailable() const
{
    return m_view->isRedoAvailable();
}

void DocEditor::indent(int line0)
{
    m_view->indent(line0);
}

void DocEditor::unindent(int line0)
{
    m_view->unindent(line0);
}

int DocEditor::firstVisibleLine() const
{
    return m_view->firstVisibleLine();
}

void DocEditor::setFirstVisibleLine(int line0)
{
    m_view->setFirstVisibleLine(line0);
}

LineEnd DocEditor::lineEndMode() const
{
    switch (m_view->eolMode()) {
    case QsciScintilla::EolUnix:
        return LineEnd::LF;
    case QsciScintilla::EolMac:
        return LineEnd::CR;
    default:
        return LineEnd::CRLF;
    }
}

void DocEditor::setLineEndMode(LineEnd end)
{
    m_view->setEolMode(eolModeOf(end));
}

QsciLexer* DocEditor::lexer() const
{
    return m_view->lexer();
}

void DocEditor::setLexer(QsciLexer* lexer)
{
    m_view->setLexer(lexer);
}

void DocEditor::zoomIn()
{
    m_view->zoomIn();
}

void DocEditor::zoomOut()
{
    m_view->zoomOut();
}

void DocEditor::zoomTo(int size)
{
    m_view->zoomTo(size);
}

int DocEditor::zoom() const
{
    return int(m_view->SendScintilla(B::SCI_GETZOOM));
}

int DocEditor::marginWidth(int margin) const
{
    return m_view->marginWidth(margin);
}

void DocEditor::setMarginWidth(int margin, int pixels)
{
    m_view->setMarginWidth(margin, pixels);
}

void DocEditor::setMarginWidth(int margin, const QString& sample)
{
    m_view->setMarginWidth(margin, sample);
}

void DocEditor::setMarginSensitivity(int margin, bool on)
{
    m_view->setMarginSensitivity(margin, on);
}

QColor DocEditor::paper() const
{
    return m_view->paper();
}

void DocEditor::setPaper(const QColor& colour)
{
    m_view->setPaper(colour);
}

void DocEditor::setColor(const QColor& colour)
{
    m_view->setColor(colour);
}

void DocEditor::setSelectionColors(const QColor& back, const QColor& fore)
{
    if (back.isValid())
        m_view->setSelectionBackgroundColor(back);
    if (fore.isValid())
        m_view->setSelectionForegroundColor(fore);
}

void DocEditor::setTabWidth(int width)
{
    m_view->setTabWidth(width);
}

void DocEditor::setAutoIndent(bool on)
{
    m_view->setAutoIndent(on);
}

QFont DocEditor::font() const
{
    return m_view->font();
}

void DocEditor::setFont(const QFont& font)
{
    m_view->setFont(font);
}

int DocEditor::textHeight(int line0) const
{
    return m_view->textHeight(line0);
}

void DocEditor::setScrollBarPolicy(Qt::ScrollBarPolicy policy)
{
    m_view->setVerticalScrollBarPolicy(policy);
    m_view->setHorizontalScrollBarPolicy(policy);
}

QWidget* DocEditor::viewport() const
{
    return m_view->viewport();
}

void DocEditor::installInputFilter(QObject* filter)
{
    m_view->installEventFilter(filter);
}

void DocEditor::removeInputFilter(QObject* filter)
{
    m_view->removeEventFilter(filter);
}

void DocEditor::showLineNumbers(const QString& widthSample)
{
    m_view->setMarginType(0, QsciScintilla::NumberMargin);
    m_view->setMarginWidth(0, widthSample);
    m_view->setMarginLineNumbers(0, true);
}

void DocEditor::setFrameStyle(int style)
{
    m_view->setFrameStyle(style);
}

void DocEditor::typeKey(QKeyEvent* event)
{
    QCoreApplication::sendEvent(m_view, event);
}

void DocEditor::clear()
{
    m_view->clear();
}

bool DocEditor::findFirst(const QString& text, bool regex, bool caseSensitive, bool wholeWord, bool wrap, bool forward, int line0,
                          int index)
{
    return m_view->findFirst(text, regex, caseSensitive, wholeWord, wrap, forward, line0, index);
}

void DocEditor::cancelList()
{
    m_view->cancelList();
}

bool DocEditor::overwriteMode() const
{
    return m_view->overwriteMode();
}

void DocEditor::convertLineEnds(LineEnd end)
{
    m_view->convertEols(eolModeOf(end));
}

void DocEditor::setCaretForegroundColor(const QColor& colour)
{
    m_view->setCaretForegroundColor(colour);
}

void DocEditor::setCaretLineBackgroundColor(const QColor& colour)
{
    m_view->setCaretLineBackgroundColor(colour);
}

void DocEditor::setFoldMarginColors(const QColor& fore, const QColor& back)
{
    m_view->setFoldMarginColors(fore, back);
}

void DocEditor::append(const QString& text)
{
    m_view->append(text);
}

QColor DocEditor::color() const
{
    return m_view->color();
}
