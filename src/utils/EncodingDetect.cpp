#include "utils/EncodingDetect.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "utils/LegacyCodePage.h"
#include "utils/ParallelParts.h"
#include "utils/TagAttributes.h"

namespace EncodingScan {

namespace {
// How many of the 8 bytes at p are ASCII before the first that is not (8: all are).
inline std::size_t asciiPrefix8(const unsigned char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    const std::uint64_t high = w & 0x8080808080808080ULL;
    if (high == 0)
        return 8;
    return std::size_t(std::endian::native == std::endian::little ? std::countr_zero(high) : std::countl_zero(high)) / 8;
}

// True when the 32 bytes at p are all ASCII.
inline bool ascii32(const unsigned char* p)
{
#if defined(__SSE2__)
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    return _mm_movemask_epi8(_mm_or_si128(a, b)) == 0;
#else
    std::uint64_t w[4];
    std::memcpy(w, p, 32);
    return ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ULL) == 0;
#endif
}

// True when the 16 bytes at p hold some two-byte sequences (the accented Latin letters), whole,
// and ASCII besides: every byte from 0xC2 to 0xDF is followed by a continuation byte, and every
// continuation byte follows one of them. Anything else is left to the byte-wise walk.
inline bool asciiAndPairs16(const unsigned char* p)
{
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // As signed bytes: continuation bytes 0x80..0xBF are -128..-65, leads 0xC2..0xDF -62..-33.
    const int high = _mm_movemask_epi8(v);
    const int continuation = _mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(-64)));
    const int lead = _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-63)), _mm_cmplt_epi8(v, _mm_set1_epi8(-32))));
    return high != 0 && (continuation | lead) == high && (lead & 0x8000) == 0 && continuation == (lead << 1);
#else
    (void)p;
    return false;
#endif
}
} // namespace

std::size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char c = p[0];
    const std::size_t left = std::size_t(end - p);
    if (c >= 0xC2 && c <= 0xDF)
        return (left >= 2 && isUtf8Continuation(p[1])) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !isUtf8Continuation(p[2]))
            return 0;
        const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = c == 0xED ? 0x9F : 0xBF; // no surrogates
        return (p[1] >= lo && p[1] <= hi) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !isUtf8Continuation(p[2]) || !isUtf8Continuation(p[3]))
            return 0;
        const unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = c == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
        return (p[1] >= lo && p[1] <= hi) ? 4 : 0;
    }
    return 0;
}

namespace {
// Buffers from this size on are scanned in parts side by side.
constexpr std::size_t kScanPart = std::size_t(1) << 20;
// A part looks at the stop flag once in this many bytes.
constexpr std::size_t kStopCheckBytes = std::size_t(1) << 16;

// One part of a scan. A part that meets a break sets `stop`; the others give up at their next look.
Utf8Result scanRange(const unsigned char* p, const unsigned char* end, std::atomic<bool>* stop)
{
    bool multi = false;
    const unsigned char* nextCheck = p + kStopCheckBytes;
    while (p < end) {
        if (end - p >= 32 && ascii32(p)) {
            p += 32;
            continue;
        }
        if (stop && p >= nextCheck) {
            if (stop->load(std::memory_order_relaxed))
                return Utf8Result::Invalid;
            nextCheck = p + kStopCheckBytes;
        }
        if (end - p >= 16 && asciiAndPairs16(p)) {
            multi = true;
            p += 16;
            continue;
        }
        // Walk to the end of this block (sequences may run past it), runs of ASCII eight at a time.
        const unsigned char* blockEnd = (end - p >= 32) ? p + 32 : end;
        while (p < blockEnd) {
            if (end - p >= 8) {
                // The ASCII before the next byte of a sequence is passed over in one step.
                const std::size_t ascii = asciiPrefix8(p);
                p += ascii;
                if (ascii == 8)
                    continue;
            } else if (*p < 0x80) {
                ++p;
                continue;
            }
            multi = true;
            // Two-byte sequences (the accented Latin letters) need no more than this.
            if (*p >= 0xC2 && *p <= 0xDF && end - p >= 2 && isUtf8Continuation(p[1])) {
                p += 2;
                continue;
            }
            const std::size_t n = utf8SequenceLength(p, end);
            if (n == 0) {
                if (stop)
                    stop->store(true, std::memory_order_relaxed);
                return Utf8Result::Invalid;
            }
            p += n;
        }
    }
    return multi ? Utf8Result::Utf8 : Utf8Result::Ascii;
}
} // namespace

Utf8Result scanUtf8(const char* data, std::size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const int parts = ParallelParts::count(size, kScanPart);
    if (parts == 1)
        return scanRange(p, p + size, nullptr);
    // Each part starts at a character's first byte: the scan of the whole buffer is then the
    // scans of the parts. Four bytes inside characters in a row are never UTF-8.
    std::vector<std::size_t> cuts(std::size_t(parts) + 1, size);
    for (int i = 0; i < parts; ++i) {
        std::size_t at = ParallelParts::start(size, parts, i);
        for (int inside = 0; at < size && isUtf8Continuation(p[at]); ++inside, ++at)
            if (inside == 3)
                return Utf8Result::Invalid;
        cuts[std::size_t(i)] = at;
    }
    std::vector<Utf8Result> results(static_cast<std::size_t>(parts));
    std::atomic<bool> stop{false};
    ParallelParts::run(parts,
                       [&](int i) { results[std::size_t(i)] = scanRange(p + cuts[std::size_t(i)], p + cuts[std::size_t(i) + 1], &stop); });
    if (std::find(results.begin(), results.end(), Utf8Result::Invalid) != results.end())
        return Utf8Result::Invalid;
    return std::find(results.begin(), results.end(), Utf8Result::Utf8) != results.end() ? Utf8Result::Utf8 : Utf8Result::Ascii;
}

bool holdsZero(const char* data, std::size_t size)
{
    const int parts = ParallelParts::count(size, kScanPart);
    std::atomic<bool> found{false};
    ParallelParts::runRanges(size, parts, [&](int, std::size_t from, std::size_t to) {
        if (std::memchr(data + from, 0, to - from))
            found.store(true, std::memory_order_relaxed);
    });
    return found.load();
}

bool looksLikeUtf16(const char* data, std::size_t size, bool bigEndian)
{
    if (size < 2)
        return false;
    // 8-bit and UTF-8 texts hold no zero byte; UTF-16 of Latin text is full of them.
    if (!std::memchr(data, 0, size))
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const std::size_t n = size / 2;
    std::size_t ascii = 0, hiZero = 0, controls = 0, reverseControls = 0;
    bool pendingHigh = false;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned lo = p[2 * i + (bigEndian ? 1 : 0)], hi = p[2 * i + (bigEndian ? 0 : 1)];
        const unsigned u = lo | (hi << 8);
        if (u == 0)
            return i + 1 == n; // only a closing zero is allowed
        if (pendingHigh) {
            if (u < 0xDC00 || u > 0xDFFF)
                return false;
            pendingHigh = false;
            continue;
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            pendingHigh = true;
            continue;
        }
        if (u >= 0xDC00 && u <= 0xDFFF)
            return false;
        if (hi == 0) {
            ++hiZero;
            if ((lo >= 0x20 && lo < 0x7F) || lo == 0x09 || lo == 0x0A || lo == 0x0D)
                ++ascii;
            if (lo == 0x09 || lo == 0x0A || lo == 0x0D || lo == 0x20)
                ++controls;
        } else if (lo == 0 && (hi == 0x09 || hi == 0x0A || hi == 0x0D || hi == 0x20)) {
            ++reverseControls;
        }
    }
    if (pendingHigh)
        return false;
    if (reverseControls > controls)
        return false; // rather the other byte order
    if (ascii == n)
        return true; // ASCII16
    if (hiZero * 2 >= n)
        return true;                             // statistics: mostly Latin characters
    return controls > 0 && reverseControls == 0; // line breaks and blanks of UTF-16 text
}

bool looksLikeUtf32(const char* data, std::size_t size, bool bigEndian)
{
    if (size < 4 || size % 4 != 0)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const std::size_t n = size / 4;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char* u = p + 4 * i;
        const quint32 c = bigEndian ? (quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | u[3])
                                    : (quint32(u[3]) << 24 | quint32(u[2]) << 16 | quint32(u[1]) << 8 | u[0]);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        if (c == 0 && i + 1 < n)
            return false; // only a closing zero
        // Text holds no control characters but blanks and breaks; tables of small numbers do.
        if (c != 0 && c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D && c != 0x0C)
            return false;
    }
    return true;
}

} // namespace EncodingScan

namespace {
bool startsWith(const QByteArray& b, std::initializer_list<unsigned char> mark)
{
    if (std::size_t(b.size()) < mark.size())
        return false;
    std::size_t i = 0;
    for (unsigned char c : mark)
        if (static_cast<unsigned char>(b.at(qsizetype(i++))) != c)
            return false;
    return true;
}

QString byteOrderMarkName(const QByteArray& b)
{
    if (startsWith(b, {0xEF, 0xBB, 0xBF}))
        return QStringLiteral("utf-8");
    if (startsWith(b, {0xFE, 0xFF}))
        return QStringLiteral("big-edian");
    if (startsWith(b, {0x00, 0x00, 0xFE, 0xFF}) || startsWith(b, {0xFF, 0xFE, 0x00, 0x00}))
        return QStringLiteral("utf-32");
    if (startsWith(b, {0xFF, 0xFE}))
        return QStringLiteral("unicode");
    if (startsWith(b, {0x2B, 0x2F, 0x76}))
        return QStringLiteral("utf-7");
    return {};
}

// Text of a stored file: a UTF-16 or UTF-8 byte-order mark selects that encoding, else the
// legacy 8-bit page.
QString bytesToText(const QByteArray& b)
{
    if (startsWith(b, {0xFF, 0xFE}))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(b.mid(2));
    if (startsWith(b, {0xFE, 0xFF}))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(b.mid(2));
    if (startsWith(b, {0xEF, 0xBB, 0xBF}))
        return QString::fromUtf8(b.mid(3));
    return LegacyCodePage::toUnicode(b);
}

// The verdict of one lower-cased line: `declared` when it declares an encoding at all.
QString declaredInLine(const QString& line, const QString& current, bool& declared)
{
    QString result = current;
    declared = false;
    if (line.contains(QLatin1String("meta ")) && line.contains(QLatin1String(" http-equiv")) && line.contains(QLatin1String(" content"))
        && line.contains(QLatin1String(" charset"))) {
        declared = true;
        const QString content = tagAttributes::value(line, QStringLiteral("content"));
        if (isUtf8Name(tagAttributes::value(content, QStringLiteral("charset"))))
            result = QStringLiteral("utf-8") + EncodingSuffixNoBom;
    }
    const qsizetype xml = line.indexOf(QLatin1String("<?xml"));
    if (xml >= 0) {
        declared = true;
        const qsizetype close = line.indexOf(QLatin1Char('>'), xml);
        const QString decl = line.mid(xml, close < 0 ? -1 : close - xml);
        if (isUtf8Name(tagAttributes::value(decl, QStringLiteral("encoding"))))
            result = QStringLiteral("utf-8") + EncodingSuffixNoBom;
    }
    return result;
}

// The first line that declares an encoding decides.
QString declaredInText(const QString& text, const QString& current)
{
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        bool declared = false;
        const QString result = declaredInLine(text.mid(start, end - start).toLower(), current, declared);
        if (declared)
            return result;
        if (end >= text.size())
            break;
        start = end + 1;
    }
    return current;
}

// The next "meta " or "<?xml", letter case ignored.
const char* findDeclarationStart(const char* from, const char* end)
{
    const auto lower = [](char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    const auto matches = [&](const char* p, const char* word, size_t n) {
        if (size_t(end - p) < n)
            return false;
        for (size_t i = 0; i < n; ++i)
            if (lower(p[i]) != word[i])
                return false;
        return true;
    };
    for (const char* p = from; p < end; ++p) {
        const char c = *p;
        if ((c == 'm' || c == 'M') && matches(p, "meta ", 5))
            return p;
        if (c == '<' && matches(p, "<?xml", 5))
            return p;
    }
    return nullptr;
}

QString contentName(const QByteArray& bytes, const QString& fileName, const QString& current)
{
    QString name = detectUnicodeText(bytes, fileName, current);
    if (name == QLatin1String("ansi"))
        name = detectDeclaredUtf8(bytes, fileName, name);
    return name;
}
} // namespace

QString detectEncodingOfBytes(const QByteArray& bytes, const QString& fileName)
{
    const QString mark = byteOrderMarkName(bytes);
    if (!mark.isEmpty())
        return mark;
    return contentName(bytes, fileName, QStringLiteral("ansi"));
}

QString detectFileEncoding(const QString& fileName)
{
    // Read-only access: detection never touches the file's permissions or times.
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = f.size();
    if (size > 0 && QFileInfo(f).isFile()) {
        if (uchar* mapped = f.map(0, size)) {
            const QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size));
            const QString name = detectEncodingOfBytes(view, fileName);
            f.unmap(mapped);
            return name;
        }
    }
    return detectEncodingOfBytes(f.readAll(), fileName);
}

QString detectUnicodeText(const QByteArray& bytes, const QString&, const QString& current)
{
    // UTF-16 and UTF-32 hold zero bytes (UTF-32 in every character); a text without any is
    // neither, and is read once for them, not once per test.
    const bool zeros = EncodingScan::holdsZero(bytes.constData(), std::size_t(bytes.size()));
    // UTF-32 first: its zero bytes would otherwise read as 8-bit text with NULs.
    if (zeros && EncodingScan::looksLikeUtf32(bytes.constData(), std::size_t(bytes.size()), false))
        return QStringLiteral("utf-32") + EncodingSuffixNoBom;
    if (zeros && EncodingScan::looksLikeUtf32(bytes.constData(), std::size_t(bytes.size()), true))
        return QStringLiteral("utf-32be") + EncodingSuffixNoBom;
    if (zeros && EncodingScan::looksLikeUtf16(bytes.constData(), std::size_t(bytes.size()), false))
        return QStringLiteral("unicode") + EncodingSuffixNoBom;
    if (zeros && EncodingScan::looksLikeUtf16(bytes.constData(), std::size_t(bytes.size()), true))
        return QStringLiteral("big-edian") + EncodingSuffixNoBom;
    // The whole buffer must be valid UTF-8 and hold at least one multi-byte sequence.
    if (EncodingScan::scanUtf8(bytes.constData(), std::size_t(bytes.size())) == EncodingScan::Utf8Result::Utf8)
        return QStringLiteral("utf-8") + EncodingSuffixNoBom;
    return current;
}

QString detectDeclaredUtf8(const QByteArray& bytes, const QString& fileName, const QString& current)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext != QLatin1String("htm") && ext != QLatin1String("html") && ext != QLatin1String("xml"))
        return current;
    if (startsWith(bytes, {0xFF, 0xFE}) || startsWith(bytes, {0xFE, 0xFF}))
        return declaredInText(bytesToText(bytes), current);
    // Only a line with "meta " or "<?xml" can declare anything, and both are ASCII: the bytes are
    // searched for them, and only such a line becomes text (a whole page used to, line by line).
    const char* const begin = bytes.constData();
    const char* const end = begin + bytes.size();
    const char* from = begin;
    while (from < end) {
        const char* hit = findDeclarationStart(from, end);
        if (!hit)
            break;
        const char* lineStart = hit;
        while (lineStart > begin && lineStart[-1] != '\n')
            --lineStart;
        const void* nl = std::memchr(hit, '\n', size_t(end - hit));
        const char* lineEnd = nl ? static_cast<const char*>(nl) : end;
        const QByteArray line = QByteArray::fromRawData(lineStart, lineEnd - lineStart);
        bool declared = false;
        const QString result = declaredInLine(bytesToText(line).toLower(), current, declared);
        if (declared)
            return result;
        from = lineEnd + 1;
    }
    return current;
}

bool isUtf8Name(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('-'));
    return t == QLatin1String("utf8");
}

QString decodeUtf8OrLegacy(const QByteArray& bytes)
{
    if (EncodingScan::scanUtf8(bytes.constData(), std::size_t(bytes.size())) != EncodingScan::Utf8Result::Invalid)
        return QString::fromUtf8(bytes);
    return LegacyCodePage::toUnicode(bytes);
}

QString bodyBytesToText(const QByteArray& body)
{
    QString text;
    if (body.startsWith("\xFF\xFE"))
        text = QStringDecoder(QStringDecoder::Utf16LE).decode(body.mid(2));
    else if (body.startsWith("\xFE\xFF"))
        text = QStringDecoder(QStringDecoder::Utf16BE).decode(body.mid(2));
    else if (body.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(body.mid(3));
    else
        text = decodeUtf8OrLegacy(body);
    if (text.isEmpty())
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}
