#include "editor/control/ScintillaText.h"

#include <Qsci/qsciscintillabase.h>

#include "utils/Encoding.h"
#include "utils/EncodingDetect.h"

namespace {
using B = QsciScintillaBase;

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}
} // namespace

long ScintillaText::length() const
{
    return long(m_view.SendScintilla(B::SCI_GETLENGTH));
}

int ScintillaText::lineCount() const
{
    return int(m_view.SendScintilla(B::SCI_GETLINECOUNT));
}

const char* ScintillaText::bytesAt(long from, long length) const
{
    return reinterpret_cast<const char*>(m_view.SendScintilla(B::SCI_GETRANGEPOINTER, ulong(from), length));
}

// Scintilla keeps a UTF-16 index of the line starts only when asked, and once kept, every
// insertion updates it: filling a 100 MB text takes more than twice as long with it. So it is
// made when a position counted from the start of the text is first needed (one pass over the
// text), not when a document is shown; line and column positions never need it. Nothing releases
// it: the document keeps it for every view from then on.
void ScintillaText::ensureUtf16Index() const
{
    if (m_view.SendScintilla(B::SCI_GETLINECHARACTERINDEX) & B::SC_LINECHARACTERINDEX_UTF16)
        return;
    m_view.SendScintilla(B::SCI_ALLOCATELINECHARACTERINDEX, B::SC_LINECHARACTERINDEX_UTF16);
}

int ScintillaText::lineStartIndex(int line0) const
{
    if (line0 <= 0)
        return 0;
    ensureUtf16Index();
    return int(m_view.SendScintilla(B::SCI_INDEXPOSITIONFROMLINE, line0, long(B::SC_LINECHARACTERINDEX_UTF16)));
}

int ScintillaText::lineLengthUnits(int line0) const
{
    long start = m_view.SendScintilla(B::SCI_POSITIONFROMLINE, line0);
    long end = m_view.SendScintilla(B::SCI_GETLINEENDPOSITION, line0);
    return unitsInBytes(int(start), int(end));
}

QString ScintillaText::lineText(int line) const
{
    if (line < 1 || line > lineCount())
        return {};
    long start = m_view.SendScintilla(B::SCI_POSITIONFROMLINE, line - 1);
    long end = m_view.SendScintilla(B::SCI_GETLINEENDPOSITION, line - 1);
    if (end <= start)
        return {};
    return textOfUtf8(QByteArrayView(bytesAt(start, end - start), end - start));
}

int ScintillaText::textLength() const
{
    const int last = lineCount() - 1;
    long start = m_view.SendScintilla(B::SCI_POSITIONFROMLINE, last);
    return lineStartIndex(last) + unitsInBytes(int(start), int(length()));
}

QString ScintillaText::textRange(int index, int length) const
{
    const int a = byteFromIndex(index);
    const int b = byteFromIndex(index + qMax(0, length));
    if (b <= a)
        return {};
    return textOfUtf8(QByteArrayView(bytesAt(a, b - a), b - a));
}

QString ScintillaText::textBefore(BufferCoord c) const
{
    const int b = byteFromCoord(c);
    return b > 0 ? textOfUtf8(QByteArrayView(bytesAt(0, b), b)) : QString();
}

QString ScintillaText::textAfter(BufferCoord c, int units) const
{
    const auto [a, b] = byteSpan(c, units);
    return b > a ? textOfUtf8(QByteArrayView(bytesAt(a, b - a), b - a)) : QString();
}

QString ScintillaText::wholeText() const
{
    const long n = length();
    return n > 0 ? textOfUtf8(QByteArrayView(bytesAt(0, n), n)) : QString();
}

BufferCoord ScintillaText::wordStartAt(BufferCoord c) const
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

BufferCoord ScintillaText::wordEndAt(BufferCoord c) const
{
    const QString line = lineText(c.Line);
    int x = wordStartAt(c).Char - 1;
    while (x < line.size() && isWordChar(line.at(x)))
        ++x;
    return {x + 1, c.Line};
}

// Bytes from startByte that hold `units` UTF-16 units, never splitting a character: a count
// that ends inside a surrogate pair stops before it.
int ScintillaText::bytesForUnits(int startByte, int endByte, int units) const
{
    if (units <= 0)
        return 0;
    int len = endByte - startByte;
    if (len <= 0)
        return 0;
    auto* p = reinterpret_cast<const unsigned char*>(bytesAt(startByte, len));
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

int ScintillaText::byteFromIndex(int index) const
{
    if (index <= 0)
        return 0;
    const int lines = lineCount();
    if (lines == 1) // a single line needs no index of line starts
        return bytesForUnits(0, int(length()), index);
    ensureUtf16Index();
    const int line0 = int(m_view.SendScintilla(B::SCI_LINEFROMINDEXPOSITION, index, long(B::SC_LINECHARACTERINDEX_UTF16)));
    const int lineIdx = lineStartIndex(line0);
    const int lineByte = int(m_view.SendScintilla(B::SCI_POSITIONFROMLINE, line0));
    const int offset = index - lineIdx;
    const bool last = line0 + 1 >= lines;
    const int nextByte = last ? int(length()) : int(m_view.SendScintilla(B::SCI_POSITIONFROMLINE, line0 + 1));
    if (!last) {
        const int nextIdx = lineStartIndex(line0 + 1);
        if (offset >= nextIdx - lineIdx)
            return nextByte;
        if (nextByte - lineByte == nextIdx - lineIdx) // one byte per unit: a plain ASCII line
            return lineByte + offset;
    }
    return lineByte + bytesForUnits(lineByte, nextByte, offset);
}

int ScintillaText::indexFromByte(int bytePos) const
{
    bytePos = int(qBound(0L, long(bytePos), length()));
    int line0 = int(m_view.SendScintilla(B::SCI_LINEFROMPOSITION, bytePos));
    long start = m_view.SendScintilla(B::SCI_POSITIONFROMLINE, line0);
    return lineStartIndex(line0) + unitsInBytes(int(start), bytePos);
}

// UTF-16 units held by the bytes [startByte, endByte). Long spans (minified one-line files)
// are counted here, several times faster than Scintilla's character walk.
int ScintillaText::unitsInBytes(int startByte, int endByte) const
{
    const int len = endByte - startByte;
    if (len <= 0)
        return 0;
    if (len < 512)
        return int(m_view.SendScintilla(B::SCI_COUNTCODEUNITS, startByte, long(endByte)));
    auto* p = reinterpret_cast<const unsigned char*>(bytesAt(startByte, len));
    return int(EncodingScan::utf16Units(p, size_t(len)));
}

int ScintillaText::indexFromCoord(BufferCoord c) const
{
    int lines = lineCount();
    int line0 = qBound(0, c.Line - 1, lines - 1);
    int col = qBound(0, c.Char - 1, lineLengthUnits(line0));
    return lineStartIndex(line0) + col;
}

// Line and column from the line's start byte and the units before the position in that line:
// no position counted from the start of the text is needed.
BufferCoord ScintillaText::coordFromByte(int bytePos) const
{
    bytePos = int(qBound(0L, long(bytePos), length()));
    const int line0 = int(m_view.SendScintilla(B::SCI_LINEFROMPOSITION, bytePos));
    const long start = m_view.SendScintilla(B::SCI_POSITIONFROMLINE, line0);
    return {unitsInBytes(int(start), bytePos) + 1, line0 + 1};
}

int ScintillaText::byteFromCoord(BufferCoord c) const
{
    const int line0 = qBound(0, c.Line - 1, lineCount() - 1);
    const int start = int(m_view.SendScintilla(B::SCI_POSITIONFROMLINE, line0));
    const int end = int(m_view.SendScintilla(B::SCI_GETLINEENDPOSITION, line0));
    return start + bytesForUnits(start, end, c.Char - 1);
}

std::pair<int, int> ScintillaText::byteSpan(BufferCoord from, int units) const
{
    const int a = byteFromCoord(from);
    return {a, a + bytesForUnits(a, int(length()), units)};
}

// Counted in place when both are on one line, through the index otherwise (a selection of a
// whole big text is asked for again and again).
int ScintillaText::unitsBetween(int fromByte, int toByte) const
{
    if (m_view.SendScintilla(B::SCI_LINEFROMPOSITION, fromByte) == m_view.SendScintilla(B::SCI_LINEFROMPOSITION, toByte))
        return unitsInBytes(fromByte, toByte);
    return indexFromByte(toByte) - indexFromByte(fromByte);
}
