#include "documents/compare/TextLines.h"

#include <QStringDecoder>
#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cstring>

#include "documents/compare/LineChecksum.h"
#include "utils/LegacyCodePage.h"
#include "utils/ParallelParts.h"

namespace {

QByteArrayView trimmedBytes(QByteArrayView line, bool trim)
{
    if (!trim)
        return line;
    qsizetype from = 0, to = line.size();
    while (from < to && static_cast<unsigned char>(line[from]) < 33)
        ++from;
    while (to > from && static_cast<unsigned char>(line[to - 1]) < 33)
        --to;
    return line.sliced(from, to - from);
}

const char* find(const char* from, const char* end, char c)
{
    const void* hit = std::memchr(from, c, std::size_t(end - from));
    return hit ? static_cast<const char*>(hit) : end;
}

// How many times `c` stands in [from, end), eight bytes a step: a byte equal to c becomes a zero
// byte, and each zero byte gives exactly one high bit.
std::size_t countByte(const char* from, const char* end, char c)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(c);
    std::size_t count = 0;
    for (; end - from >= 8; from += 8) {
        std::uint64_t w;
        std::memcpy(&w, from, 8);
        w ^= pattern;
        count += std::size_t(std::popcount(~(((w & low7) + low7) | w | low7)));
    }
    for (; from < end; ++from)
        count += *from == c ? 1 : 0;
    return count;
}

} // namespace

TextLines TextLines::split(const QString& text)
{
    TextLines lines;
    lines.m_text = text;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    // Room for every line at once: growing a list of 100,000 lines moves it again and again.
    lines.m_spans.reserve(text.count(QLatin1Char('\n')) + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        const bool pair = c == u'\r' && i + 1 < n && p[i + 1] == QLatin1Char('\n');
        lines.addLine(start, i - start, pair ? CrLfEnd : c == u'\n' ? LfEnd : CrEnd);
        i += pair ? 1 : 0;
        start = i + 1;
    }
    if (start < n)
        lines.m_spans.append({start, n - start});
    return lines;
}

namespace {

// Buffers from this size on are split in parts side by side.
constexpr std::size_t kSplitPart = std::size_t(1) << 20;

} // namespace

qsizetype TextLines::countLines(const char* data, qsizetype from, qsizetype to)
{
    const char* const begin = data + from;
    const char* const end = data + to;
    auto ends = qsizetype(countByte(begin, end, '\n'));
    for (const char* cr = find(begin, end, '\r'); cr != end; cr = find(cr + 1, end, '\r'))
        ends += cr + 1 == end || cr[1] != '\n' ? 1 : 0;
    return ends + (to > from && end[-1] != '\n' && end[-1] != '\r' ? 1 : 0);
}

quint8 TextLines::splitRange(const char* data, qsizetype from, qsizetype to, Span* out)
{
    // In UTF-8 and in a page that keeps ASCII, CR and LF are bytes of their own. The next of
    // each is looked for apart: a text of LF lines looks for a CR once.
    quint8 kinds = 0;
    const char* const end = data + to;
    const char* p = data + from;
    const char* cr = find(p, end, '\r');
    const char* lf = find(p, end, '\n');
    while (true) {
        const char* hit = std::min(cr, lf);
        if (hit == end)
            break;
        const bool pair = *hit == '\r' && hit + 1 < end && hit[1] == '\n';
        *out++ = {p - data, hit - p};
        kinds |= pair ? CrLfEnd : *hit == '\n' ? LfEnd : CrEnd;
        p = hit + (pair ? 2 : 1);
        if (cr < p)
            cr = find(p, end, '\r');
        if (lf < p)
            lf = find(p, end, '\n');
    }
    if (p < end)
        *out = {p - data, end - p};
    return kinds;
}

TextLines TextLines::splitBytes(const QByteArray& bytes, qsizetype from, Form form)
{
    TextLines lines;
    lines.m_form = form;
    lines.m_bytes = bytes;
    const char* const data = bytes.constData();
    from = std::min(from, bytes.size());
    // Each part ends just after a LF, so no line and no CR LF pair is cut in two. The parts'
    // lines are counted first, so that each part writes its places straight into the list.
    const int parts = ParallelParts::count(std::size_t(bytes.size() - from), kSplitPart);
    std::vector<qsizetype> cuts(static_cast<std::size_t>(parts) + 1, bytes.size());
    cuts[0] = from;
    for (int i = 1; i < parts; ++i) {
        const qsizetype guess =
            std::max(cuts[std::size_t(i) - 1], from + qsizetype(ParallelParts::start(std::size_t(bytes.size() - from), parts, i)));
        const char* lf = find(data + guess, data + bytes.size(), '\n');
        cuts[std::size_t(i)] = std::min(qsizetype(lf - data) + 1, bytes.size());
    }
    std::vector<qsizetype> firsts(static_cast<std::size_t>(parts) + 1, 0);
    ParallelParts::run(parts,
                       [&](int i) { firsts[std::size_t(i) + 1] = countLines(data, cuts[std::size_t(i)], cuts[std::size_t(i) + 1]); });
    for (std::size_t i = 1; i < firsts.size(); ++i)
        firsts[i] += firsts[i - 1];
    lines.m_spans.resize(firsts.back());
    Span* const out = lines.m_spans.data();
    std::vector<quint8> kinds(static_cast<std::size_t>(parts), 0);
    ParallelParts::run(parts, [&](int i) {
        const auto at = std::size_t(i);
        kinds[at] = splitRange(data, cuts[at], cuts[at + 1], out + firsts[at]);
    });
    for (const quint8 k : kinds)
        lines.m_endKinds |= k;
    return lines;
}

void TextLines::addLine(qsizetype start, qsizetype length, quint8 end)
{
    m_spans.append({start, length});
    m_endKinds |= end;
}

TextLines TextLines::splitUtf8(const QByteArray& bytes, qsizetype from)
{
    return splitBytes(bytes, from, Form::Utf8);
}

TextLines TextLines::splitOneByte(const QByteArray& bytes, const OneBytePage& page)
{
    TextLines lines = splitBytes(bytes, 0, Form::OneByte);
    lines.m_page = std::make_shared<const OneBytePage>(page);
    return lines;
}

TextLines TextLines::of(const QStringList& list)
{
    TextLines lines;
    lines.m_spans.reserve(list.size());
    for (const QString& line : list) {
        lines.m_spans.append({lines.m_text.size(), line.size()});
        lines.m_text += line;
    }
    return lines;
}

QString TextLines::value(qsizetype i) const
{
    if (i < 0 || i >= size())
        return QString();
    return m_form == Form::Text ? textView(i).toString() : decoded(bytesView(i));
}

void TextLines::decodeOneByte(QByteArrayView bytes, char16_t* out) const
{
    for (const char b : bytes)
        *out++ = (*m_page)[static_cast<unsigned char>(b)];
}

QString TextLines::decoded(QByteArrayView bytes) const
{
    // QString::fromUtf8 would drop a U+FEFF at a line's start: it is a character of the line.
    if (m_form == Form::Utf8)
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom)
            .decode(bytes);
    QString line(bytes.size(), Qt::Uninitialized);
    decodeOneByte(bytes, reinterpret_cast<char16_t*>(line.data()));
    return line;
}

QStringView TextLines::trimmed(QStringView line, bool trim)
{
    if (!trim)
        return line;
    qsizetype from = 0, to = line.size();
    while (from < to && line[from].unicode() < 33)
        ++from;
    while (to > from && line[to - 1].unicode() < 33)
        --to;
    return line.mid(from, to - from);
}

QString TextLines::shown(qsizetype i, bool trim) const
{
    // Characters below code 33 are bytes of their own in UTF-8 and in a page that keeps ASCII.
    return m_form == Form::Text ? trimmed(textView(i), trim).toString() : decoded(trimmedBytes(bytesView(i), trim));
}

char16_t TextLines::unitAt(qsizetype at) const
{
    return m_form == Form::Text ? m_text.at(at).unicode() : char16_t(static_cast<unsigned char>(m_bytes.at(at)));
}

QStringView TextLines::lineEnd(qsizetype i) const
{
    if (i < 0 || i >= size())
        return {};
    const qsizetype at = m_spans[i].start + m_spans[i].length;
    const qsizetype next = i + 1 < size() ? m_spans[i + 1].start : bufferSize();
    // Lines made by hand follow each other without anything between them.
    if (next - at == 2)
        return u"\r\n";
    if (next - at == 1)
        return unitAt(at) == u'\r' ? QStringView(u"\r") : QStringView(u"\n");
    return {};
}

bool TextLines::endsWithLineEnd() const
{
    return !isEmpty() && !lineEnd(size() - 1).isEmpty();
}

QString TextLines::lineEndKinds() const
{
    QStringList kinds;
    if (m_endKinds & CrLfEnd)
        kinds << QStringLiteral("CRLF");
    if (m_endKinds & LfEnd)
        kinds << QStringLiteral("LF");
    if (m_endKinds & CrEnd)
        kinds << QStringLiteral("CR");
    return kinds.join(QLatin1Char('+'));
}

QString TextLines::join(const QString& separator) const
{
    QString out;
    out.reserve(bufferSize() + separator.size() * size());
    for (qsizetype i = 0; i < size(); ++i) {
        if (i > 0)
            out += separator;
        out += m_form == Form::Text ? textView(i) : QStringView(value(i));
    }
    return out;
}

QStringList TextLines::toList() const
{
    QStringList list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(value(i));
    return list;
}

bool TextLines::utf8Bytes(qsizetype i, QByteArrayView& bytes) const
{
    if (m_form == Form::Text)
        return false;
    bytes = bytesView(i);
    return m_form == Form::Utf8 || LegacyCodePage::isAscii(bytes);
}

std::uint32_t TextLines::checksum(qsizetype i, bool trim, bool lowerCase, bool removeBlanks) const
{
    if (QByteArrayView bytes; utf8Bytes(i, bytes))
        return LineChecksum::ofUtf8(trimmedBytes(bytes, trim), lowerCase, removeBlanks);
    if (m_form == Form::Text)
        return LineChecksum::of(trimmed(textView(i), trim), lowerCase, removeBlanks);
    // A line of a one-byte page with letters beyond ASCII, decoded without a string of its own.
    const QByteArrayView bytes = trimmedBytes(bytesView(i), trim);
    QVarLengthArray<char16_t, 512> line(bytes.size());
    decodeOneByte(bytes, line.data());
    return LineChecksum::of(QStringView(line.data(), line.size()), lowerCase, removeBlanks);
}

bool TextLines::sameShown(qsizetype i, const TextLines& other, qsizetype j, bool trim) const
{
    QByteArrayView mine, theirs;
    if (utf8Bytes(i, mine) && other.utf8Bytes(j, theirs))
        return trimmedBytes(mine, trim) == trimmedBytes(theirs, trim);
    if (m_form == Form::Text && other.m_form == Form::Text)
        return trimmed(textView(i), trim) == trimmed(other.textView(j), trim);
    if (m_form == Form::OneByte && other.m_form == Form::OneByte && *m_page == *other.m_page)
        return trimmedBytes(bytesView(i), trim) == trimmedBytes(other.bytesView(j), trim);
    return shown(i, trim) == other.shown(j, trim);
}
