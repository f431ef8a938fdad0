#include "search/files/FileContentSearch.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "documents/text/TextReader.h"
#include "editor/control/RegexSearchEngine.h"
#include "utils/EncodingDetect.h"
#include "utils/FileAccess.h"
#include "utils/LegacyCodePage.h"

namespace {
// Bytes the encoding is told from.
constexpr qsizetype EncodingProbe = 64 * 1024;

// The note of a file that holds the search text but is no text (it has NUL bytes).
const char* const BinaryNote = "bináris állomány (nulla bájtokat tartalmaz), kihagyva";

// How the units of a scanned buffer become text.
enum class Form { Utf8, Legacy, Utf16 };

bool isAscii(const QString& s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// The 8-bit page's characters by byte, so that a byte becomes text without a call.
const std::array<char16_t, 256>& legacyTable()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString text = LegacyCodePage::toUnicode(all);
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = text.size() == 256 ? text[i].unicode() : char16_t(i);
        return t;
    }();
    return table;
}

// UTF-8 as the loader takes it (RFC 3629: no overlong forms, no surrogates, nothing above
// U+10FFFF), checked over pieces of any size: a table-driven automaton whose rows hold every
// state's next state as a shift, and a faster way for ASCII and two-byte sequences.
class Utf8Check
{
public:
    void feed(const char* data, size_t size)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(data);
        m_state = run(p, p + size, m_state);
    }
    bool failed() const { return m_state == Bad * Shift; }
    // Nothing failed and no sequence is left open.
    bool valid() const { return m_state == 0; }

private:
    enum State { Ok, Bad, Need1, AfterE0, Need2, AfterED, AfterF0, Need3, AfterF4, Count };
    static constexpr int Shift = 6;

    static int next(int state, int b)
    {
        auto in = [b](int low, int high) { return b >= low && b <= high; };
        switch (state) {
        case Ok:
            return b < 0x80                        ? Ok
                : in(0xC2, 0xDF)                   ? Need1
                : b == 0xE0                        ? AfterE0
                : in(0xE1, 0xEC) || in(0xEE, 0xEF) ? Need2
                : b == 0xED                        ? AfterED
                : b == 0xF0                        ? AfterF0
                : in(0xF1, 0xF3)                   ? Need3
                : b == 0xF4                        ? AfterF4
                                                   : Bad;
        case Need1:
            return in(0x80, 0xBF) ? Ok : Bad;
        case AfterE0:
            return in(0xA0, 0xBF) ? Need1 : Bad;
        case Need2:
            return in(0x80, 0xBF) ? Need1 : Bad;
        case AfterED:
            return in(0x80, 0x9F) ? Need1 : Bad;
        case AfterF0:
            return in(0x90, 0xBF) ? Need2 : Bad;
        case Need3:
            return in(0x80, 0xBF) ? Need2 : Bad;
        case AfterF4:
            return in(0x80, 0x8F) ? Need2 : Bad;
        default:
            return Bad;
        }
    }
    static const std::array<std::uint64_t, 256>& table()
    {
        static const std::array<std::uint64_t, 256> rows = [] {
            std::array<std::uint64_t, 256> t{};
            for (int b = 0; b < 256; ++b)
                for (int state = 0; state < Count; ++state)
                    t[size_t(b)] |= std::uint64_t(next(state, b) * Shift) << (state * Shift);
            return t;
        }();
        return rows;
    }

#ifdef __SSE2__
    // Sixty-four bytes as masks, a bit a byte: bytes above ASCII, continuation bytes, lead bytes
    // of two-byte sequences (C2 to DF) and the others (C0, C1, E0 and above).
    struct Block
    {
        std::uint64_t high = 0, continuation = 0, lead = 0, other = 0;
    };
    static Block block(const unsigned char* p)
    {
        // As signed bytes: 80..BF are -128..-65, C0 and C1 -64 and -63, C2..DF -62..-33.
        const __m128i belowC0 = _mm_set1_epi8(-64), fromC2 = _mm_set1_epi8(-63), fromE0 = _mm_set1_epi8(-33);
        Block b;
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const auto mask = [](__m128i m) { return std::uint64_t(unsigned(_mm_movemask_epi8(m))); };
            const std::uint64_t high = mask(v);
            const std::uint64_t continuation = mask(_mm_cmplt_epi8(v, belowC0));
            const std::uint64_t lead = mask(_mm_andnot_si128(_mm_cmpgt_epi8(v, fromE0), _mm_cmpgt_epi8(v, fromC2))) & high;
            b.high |= high << (16 * i);
            b.continuation |= continuation << (16 * i);
            b.lead |= lead << (16 * i);
            b.other |= (high & ~continuation & ~lead) << (16 * i);
        }
        return b;
    }
#endif

    // Eight bytes at a time while they hold only ASCII and two-byte sequences (most European
    // text): then each continuation byte must follow a lead byte, and no other byte may. Other
    // bytes go one by one through the automaton.
    static std::uint64_t run(const unsigned char* p, const unsigned char* end, std::uint64_t state)
    {
        constexpr std::uint64_t highs = 0x8080808080808080ull;
        const auto& rows = table();
        while (p < end && state != Bad * Shift) {
#ifdef __SSE2__
            if ((state == 0 || state == Need1 * Shift) && end - p >= 64) {
                const Block b = block(p);
                if (b.high == 0 && state == 0) {
                    p += 64;
                    continue;
                }
                if (b.other == 0) {
                    if (b.continuation != ((b.lead << 1) | (state != 0 ? 1u : 0u)))
                        return Bad * Shift;
                    state = (b.lead >> 63) != 0 ? Need1 * Shift : 0;
                    p += 64;
                    continue;
                }
            }
#endif
            if ((state == 0 || state == Need1 * Shift) && end - p >= 8) {
                std::uint64_t w;
                std::memcpy(&w, p, 8);
                const std::uint64_t high = w & highs;
                if (high == 0 && state == 0) {
                    p += 8;
                    continue;
                }
                const std::uint64_t bit6 = (w << 1) & highs, bit5 = (w << 2) & highs;
                const std::uint64_t continuation = high & ~bit6;
                const std::uint64_t lead = high & bit6 & ~bit5;
                const std::uint64_t longer = high & bit6 & bit5; // E0 and above: three or four bytes
                const std::uint64_t overlong = lead & ~(((w << 3) | (w << 4) | (w << 5) | (w << 6)) & highs); // C0, C1
                if ((longer | overlong) == 0) {
                    if (continuation != ((lead << 8) | (state != 0 ? 0x80u : 0u)))
                        return Bad * Shift;
                    state = (lead >> 63) != 0 ? Need1 * Shift : 0;
                    p += 8;
                    continue;
                }
            }
            for (const unsigned char* stop = std::min(end, p + 8); p < stop; ++p)
                state = (rows[*p] >> state) & 63;
        }
        return state;
    }

    std::uint64_t m_state = 0;
};

bool isUtf8(const char* data, size_t size)
{
    Utf8Check check;
    check.feed(data, size);
    return check.valid();
}

// The first place of `needle` in `hay`, or null. With SSE2 the needle's first, middle and last
// bytes are compared at sixteen places at once and only places where all match are compared whole;
// a text where that happens too often (runs of one letter) goes on with memmem, which stays
// linear.
const char* findBytes(const char* hay, size_t size, const char* needle, size_t n)
{
#ifdef __SSE2__
    if (n >= 2 && size >= n) {
        const size_t middle = n / 2;
        const __m128i first = _mm_set1_epi8(needle[0]), last = _mm_set1_epi8(needle[n - 1]), inside = _mm_set1_epi8(needle[middle]);
        const size_t places = size - n + 1;
        size_t misses = 0;
        size_t i = 0;
        for (; i + 16 <= places; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + i + n - 1));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + i + middle));
            const __m128i candidates =
                _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last)), _mm_cmpeq_epi8(c, inside));
            for (unsigned mask = unsigned(_mm_movemask_epi8(candidates)); mask != 0; mask &= mask - 1) {
                const size_t at = i + size_t(__builtin_ctz(mask));
                if (std::memcmp(hay + at + 1, needle + 1, n - 2) == 0)
                    return hay + at;
                ++misses;
            }
            if (misses > 64 + i / 8)
                break;
        }
        hay += i;
        size -= i;
    }
#endif
    return static_cast<const char*>(memmem(hay, size, needle, n));
}

inline char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// ASCII letters lowered eight bytes at a time; other bytes stay. True when a byte 0xBF or 0xAA
// passed: the last bytes of the long s (C5 BF) and the Kelvin sign (E2 84 AA), which fold to
// ASCII letters; rare in any text, so that only then are they looked for.
bool lowerAscii(const char* from, size_t n, char* to)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x80 * ones;
    auto hasByte = [](std::uint64_t w, std::uint64_t b) {
        const std::uint64_t x = w ^ (b * ones);
        return (x - ones) & ~x & highs;
    };
    std::uint64_t marks = 0;
    size_t i = 0;
#ifdef __SSE2__
    {
        const __m128i beforeA = _mm_set1_epi8('A' - 1), afterZ = _mm_set1_epi8('Z' + 1), caseBit = _mm_set1_epi8(0x20);
        const __m128i bf = _mm_set1_epi8(char(0xBF)), aa = _mm_set1_epi8(char(0xAA));
        __m128i seen = _mm_setzero_si128();
        for (; i + 16 <= n; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            seen = _mm_or_si128(seen, _mm_or_si128(_mm_cmpeq_epi8(v, bf), _mm_cmpeq_epi8(v, aa)));
            const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(v, beforeA), _mm_cmplt_epi8(v, afterZ));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(v, _mm_and_si128(upper, caseBit)));
        }
        marks = std::uint64_t(_mm_movemask_epi8(seen));
    }
#endif
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, from + i, 8);
        marks |= hasByte(w, 0xBF) | hasByte(w, 0xAA);
        const std::uint64_t seven = w & (0x7F * ones);
        const std::uint64_t aboveZ = seven + (0x7F - 'Z') * ones;
        const std::uint64_t fromA = seven + (0x80 - 'A') * ones;
        const std::uint64_t upper = (fromA ^ aboveZ) & ~w & highs;
        w |= upper >> 2;
        std::memcpy(to + i, &w, 8);
    }
    for (; i < n; ++i) {
        marks |= from[i] == '\xBF' || from[i] == '\xAA';
        to[i] = asciiLower(from[i]);
    }
    return marks != 0;
}

// UTF-16 folded unit for unit: ASCII eight units at a time, then every other character through
// its simple case folding (one whose folded form would take another number of units stays).
void foldUtf16(const char16_t* from, size_t n, char16_t* to)
{
    size_t i = 0;
#ifdef __SSE2__
    const __m128i beforeA = _mm_set1_epi16('A' - 1), afterZ = _mm_set1_epi16('Z' + 1), caseBit = _mm_set1_epi16(0x20);
    const __m128i aboveAscii = _mm_set1_epi16(short(0xFF80)), zero = _mm_setzero_si128();
    auto ascii = [&](size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
        return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, aboveAscii), zero))) == 0xFFFF;
    };
    // Units from 0x8000 on compare as negative: never taken for capitals.
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i upper = _mm_and_si128(_mm_cmpgt_epi16(v, beforeA), _mm_cmplt_epi16(v, afterZ));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(v, _mm_and_si128(upper, caseBit)));
    }
#endif
    for (; i < n; ++i)
        to[i] = from[i] < 0x80 ? char16_t(asciiLower(char(from[i]))) : from[i];
    i = 0;
    while (true) {
#ifdef __SSE2__
        while (i + 8 <= n && ascii(i))
            i += 8;
#endif
        while (i < n && from[i] < 0x80)
            ++i;
        if (i >= n)
            return;
        const char16_t c = from[i];
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(from[i + 1])) {
            const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, from[i + 1]));
            if (QChar::requiresSurrogates(f)) {
                to[i] = QChar::highSurrogate(f);
                to[i + 1] = QChar::lowSurrogate(f);
            }
            i += 2;
        } else {
            const char32_t f = QChar::toCaseFolded(char32_t(c));
            if (!QChar::requiresSurrogates(f))
                to[i] = char16_t(f);
            ++i;
        }
    }
}

// The 8-bit page folded byte for byte: each byte becomes the byte of its folded character.
// A character whose folded form the page cannot write keeps its byte, and that form is listed
// in `unwritable`: a text holding one of them is searched decoded.
struct LegacyFold
{
    std::array<unsigned char, 256> byte{};
    QString unwritable;
};

const LegacyFold& legacyFold()
{
    static const LegacyFold fold = [] {
        LegacyFold f;
        const auto& table = legacyTable();
        for (size_t b = 0; b < 256; ++b) {
            f.byte[b] = static_cast<unsigned char>(b);
            const char32_t folded = QChar::toCaseFolded(char32_t(table[b]));
            if (folded == table[b])
                continue;
            const auto at = QChar::requiresSurrogates(folded) ? table.end() : std::find(table.begin(), table.end(), char16_t(folded));
            if (at != table.end())
                f.byte[b] = static_cast<unsigned char>(at - table.begin());
            else
                f.unwritable += QString::fromUcs4(&folded, 1);
        }
        return f;
    }();
    return fold;
}

void foldLegacy(const char* from, size_t n, char* to)
{
    const auto& fold = legacyFold().byte;
    for (size_t i = 0; i < n; ++i)
        to[i] = char(fold[static_cast<unsigned char>(from[i])]);
}

size_t utf8Length(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// UTF-8 folded where it lies: ASCII sixteen bytes at a time, every other character through its
// simple case folding, written over its own bytes. A character whose folded form is longer or
// shorter in UTF-8 (the Kelvin sign, the long s, the Angstrom sign) stays and sets
// `lengthChanges`: places in the folded bytes would no longer be the file's. Returns where an
// incomplete sequence at the end starts (n when there is none); its bytes are copied as they are,
// and so are bytes that are no UTF-8.
size_t foldUtf8(const char* from, size_t n, char* to, bool& lengthChanges)
{
    // Two-byte characters, the accented letters of most European text, by table.
    static const std::array<char32_t, 0x800> twoBytes = [] {
        std::array<char32_t, 0x800> t{};
        for (char32_t c = 0; c < 0x800; ++c)
            t[c] = QChar::toCaseFolded(c);
        return t;
    }();
    lowerAscii(from, n, to);
    const auto* s = reinterpret_cast<const unsigned char*>(from);
    auto* d = reinterpret_cast<unsigned char*>(to);
    size_t i = 0;
    while (true) {
#ifdef __SSE2__
        for (; i + 16 <= n; i += 16) {
            const unsigned high = unsigned(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i))));
            if (high != 0) {
                i += size_t(__builtin_ctz(high));
                break;
            }
        }
#endif
        while (i < n && s[i] < 0x80)
            ++i;
        if (i >= n)
            return n;
        const unsigned char lead = s[i];
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
        size_t k = 1;
        while (k < length && i + k < n && (s[i + k] & 0xC0) == 0x80)
            ++k;
        if (k < length) {
            // Cut by the end, the rest comes with the next piece; anything else is no UTF-8.
            if (i + k == n)
                return i;
            ++i;
            continue;
        }
        char32_t c = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (k = 1; k < length; ++k)
            c = (c << 6) | (s[i + k] & 0x3F);
        if (length == 1 || utf8Length(c) != length || c > 0x10FFFF) {
            ++i;
            continue;
        }
        const char32_t folded = length == 2 ? twoBytes[c] : QChar::toCaseFolded(c);
        if (folded != c) {
            if (utf8Length(folded) != length) {
                lengthChanges = true;
            } else if (length == 2) {
                d[i] = static_cast<unsigned char>(0xC0 | (folded >> 6));
                d[i + 1] = static_cast<unsigned char>(0x80 | (folded & 0x3F));
            } else if (length == 3) {
                d[i] = static_cast<unsigned char>(0xE0 | (folded >> 12));
                d[i + 1] = static_cast<unsigned char>(0x80 | ((folded >> 6) & 0x3F));
                d[i + 2] = static_cast<unsigned char>(0x80 | (folded & 0x3F));
            } else {
                d[i] = static_cast<unsigned char>(0xF0 | (folded >> 18));
                d[i + 1] = static_cast<unsigned char>(0x80 | ((folded >> 12) & 0x3F));
                d[i + 2] = static_cast<unsigned char>(0x80 | ((folded >> 6) & 0x3F));
                d[i + 3] = static_cast<unsigned char>(0x80 | (folded & 0x3F));
            }
        }
        i += length;
    }
}

// How a scanner folds the case of what it searches: not at all, only ASCII letters (for a text of
// ASCII letters), or every character (by the 8-bit page's table, UTF-8 over its own bytes, UTF-16).
enum class Fold { None, Ascii, Full };

// The whole-word test and the rows, over a window of a file's units (bytes, or UTF-16 when the
// file had to be decoded). The window slides over the file: what lies before the search point
// is dropped but for the context of a row, and lines are counted as the window passes them.
template <typename T> class WindowScanner
{
public:
    using Buffer = std::basic_string<T>;
    using View = std::basic_string_view<T>;

    WindowScanner(Form form, Buffer needle, Fold fold, const QString& delimiters, const QString& fileName, FileContentResult& out)
        : m_form(form),
          m_needle(std::move(needle)),
          m_fold(fold),
          m_delimiters(delimiters),
          m_fileName(fileName),
          m_baseName(QFileInfo(fileName).fileName()),
          m_out(out)
    {
        constexpr size_t perChar = sizeof(T) == 1 ? 4 : 2;
        m_keepBefore = (FileContentSearch::ContextBefore + 2) * perChar;
        m_keepAfter = m_needle.size() + (FileContentSearch::ContextAfter + 2) * perChar;
    }

    // Set when the units held a NUL: the file is no text.
    bool sawNul() const { return m_nul; }
    // Set, once watched for, when the UTF-8 bytes hold a character outside ASCII that folds to
    // an ASCII letter: the bytes alone cannot find it. A full fold of UTF-8 sets it by itself
    // for any character whose folded form is of another length.
    void watchFoldsToAscii() { m_watchFolds = true; }
    bool foldsAway() const { return m_foldsAway; }
    // Called once, before the first hit's neighbours are judged as whole-word boundaries: they
    // are characters only in the right encoding, so a file taken for UTF-8 unchecked is checked
    // then. A false answer ends the scan.
    void checkBeforeJudging(std::function<bool()> check) { m_checkBeforeJudging = std::move(check); }

    // The next units of the file; `last` when no more come. Calls `beforeFirstHit` once, before
    // the first row; a false answer ends the scan.
    template <typename FirstHit> bool feed(const T* data, size_t n, bool last, FirstHit&& beforeFirstHit)
    {
        if (!m_nul && n > 0) {
            if constexpr (sizeof(T) == 1)
                m_nul = std::memchr(data, 0, n) != nullptr;
            else
                m_nul = std::find(data, data + n, T(0)) != data + n;
        }
        // A file read whole in one piece is searched where it lies.
        if (last && m_buf.empty()) {
            m_units = View(data, n);
        } else {
            m_buf.append(data, n);
            m_units = m_buf;
        }
        View hay = m_units;
        if (m_fold != Fold::None) {
            if (m_units.data() == data) {
                // A whole file folds into a buffer of its own, not zeroed first.
                m_wholeHay.reset(new T[n]);
                hay = View(m_wholeHay.get(), n);
                foldUnits(data, n, m_wholeHay.get());
            } else {
                // A UTF-8 sequence the last piece's end cut is folded again, whole now.
                const size_t at = m_hay.size() - m_foldPending;
                m_hay.resize(m_units.size());
                hay = m_hay;
                foldUnits(m_units.data() + at, m_units.size() - at, m_hay.data() + at);
            }
        }
        const size_t size = m_units.size();
        const size_t safe = last ? size : (size > m_keepAfter ? size - m_keepAfter : 0);
        while (m_from < safe) {
            const size_t p = find(hay, m_from);
            if (p == Buffer::npos || p >= safe)
                break;
            if (m_checkBeforeJudging && !m_delimiters.isEmpty() && !std::exchange(m_checkBeforeJudging, nullptr)())
                return false;
            if (!standsAlone(p)) {
                m_from = p + 1;
                continue;
            }
            if (!m_started) {
                m_started = true;
                if (!beforeFirstHit())
                    return false;
            }
            addRow(p);
            m_from = p + m_needle.size();
        }
        m_from = std::max(m_from, safe);
        if (!last && safe > m_keepBefore) {
            const size_t cut = safe - m_keepBefore;
            countTo(cut);
            m_buf.erase(0, cut);
            if (m_fold != Fold::None)
                m_hay.erase(0, cut);
            m_bufStart += qint64(cut);
            m_from -= cut;
            m_counted -= cut;
        }
        return true;
    }

private:
    void foldUnits(const T* from, size_t n, T* to)
    {
        if constexpr (sizeof(T) == 1) {
            if (m_fold == Fold::Ascii) {
                if (lowerAscii(from, n, to) && m_watchFolds && !m_foldsAway)
                    m_foldsAway =
                        memmem(m_units.data(), m_units.size(), "\xC5\xBF", 2) || memmem(m_units.data(), m_units.size(), "\xE2\x84\xAA", 3);
            } else if (m_form == Form::Legacy) {
                foldLegacy(from, n, to);
            } else {
                m_foldPending = n - foldUtf8(from, n, to, m_foldsAway);
            }
        } else {
            foldUtf16(from, n, to);
        }
    }

    size_t find(View hay, size_t from) const
    {
        if constexpr (sizeof(T) == 1) {
            const char* hit = findBytes(hay.data() + from, hay.size() - from, m_needle.data(), m_needle.size());
            return hit ? size_t(static_cast<const char*>(hit) - hay.data()) : Buffer::npos;
        } else {
            const qsizetype at = QStringView(hay.data(), qsizetype(hay.size()))
                                     .indexOf(QStringView(m_needle.data(), qsizetype(m_needle.size())), qsizetype(from));
            return at < 0 ? Buffer::npos : size_t(at);
        }
    }

    static bool isBreak(T c) { return c == T('\n') || c == T('\r'); }

    // UTF-16 units of the text that units [a, b) of the buffer stand for.
    qint64 unitsOf(size_t a, size_t b) const
    {
        if (m_form != Form::Utf8)
            return qint64(b - a);
        return qint64(EncodingScan::utf16Units(reinterpret_cast<const unsigned char*>(m_units.data()) + a, b - a));
    }

    // The start of the character that ends at `p`, not before `floor`.
    size_t charStartBefore(size_t p, size_t floor) const
    {
        size_t q = p - 1;
        if (m_form == Form::Utf8) {
            while (q > floor && EncodingScan::isUtf8Continuation(m_units[q]) && p - q < 4)
                --q;
        } else if (m_form == Form::Utf16) {
            if (q > floor && QChar::isLowSurrogate(char16_t(m_units[q])) && QChar::isHighSurrogate(char16_t(m_units[q - 1])))
                --q;
        }
        return q;
    }

    // The character at `p` and the position behind it.
    char32_t charAt(size_t p, size_t* next) const
    {
        const size_t size = m_units.size();
        if (m_form == Form::Legacy) {
            *next = p + 1;
            return legacyTable()[static_cast<unsigned char>(m_units[p])];
        }
        if (m_form == Form::Utf16) {
            const char16_t c = char16_t(m_units[p]);
            if (QChar::isHighSurrogate(c) && p + 1 < size && QChar::isLowSurrogate(char16_t(m_units[p + 1]))) {
                *next = p + 2;
                return QChar::surrogateToUcs4(c, char16_t(m_units[p + 1]));
            }
            *next = p + 1;
            return c;
        }
        const auto* s = reinterpret_cast<const unsigned char*>(m_units.data());
        const unsigned char lead = s[p];
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (p + length > size) {
            *next = size;
            return U'\uFFFD';
        }
        char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (size_t i = 1; i < length; ++i)
            c = (c << 6) | (s[p + i] & 0x3F);
        *next = p + length;
        return c;
    }

    QString text(size_t a, size_t b) const
    {
        if (m_form == Form::Utf8)
            return QString::fromUtf8(reinterpret_cast<const char*>(m_units.data()) + a, qsizetype(b - a));
        QString out(qsizetype(b - a), Qt::Uninitialized);
        char16_t* to = reinterpret_cast<char16_t*>(out.data());
        if (m_form == Form::Legacy) {
            const auto& table = legacyTable();
            for (size_t i = a; i < b; ++i)
                *to++ = table[static_cast<unsigned char>(m_units[i])];
        } else {
            for (size_t i = a; i < b; ++i)
                *to++ = char16_t(m_units[i]);
        }
        return out;
    }

    bool standsAlone(size_t p) const
    {
        if (m_delimiters.isEmpty())
            return true;
        if (p > 0 && !isBreak(m_units[p - 1])) {
            size_t next = 0;
            if (!FileContentSearch::isBoundary(charAt(charStartBefore(p, 0), &next), m_delimiters))
                return false;
        }
        const size_t end = p + m_needle.size();
        if (end < m_units.size() && !isBreak(m_units[end])) {
            size_t next = 0;
            if (!FileContentSearch::isBoundary(charAt(end, &next), m_delimiters))
                return false;
        }
        return true;
    }

    size_t findUnit(size_t from, size_t to, T unit) const
    {
        if constexpr (sizeof(T) == 1) {
            const void* at = std::memchr(m_units.data() + from, unit, to - from);
            return at ? size_t(static_cast<const char*>(at) - m_units.data()) : to;
        } else {
            return size_t(std::find(m_units.begin() + qsizetype(from), m_units.begin() + qsizetype(to), unit) - m_units.begin());
        }
    }

    // Lines counted up to `to`: the line number, where the line begins and its units before `to`.
    void countTo(size_t to)
    {
        size_t i = m_counted;
        if (to <= i)
            return;
        size_t lf = findUnit(i, to, T('\n'));
        size_t cr = findUnit(i, to, T('\r'));
        size_t lineFrom = i;
        while (true) {
            const size_t brk = std::min(lf, cr);
            if (brk >= to)
                break;
            size_t next = brk + 1;
            if (m_units[brk] == T('\r') && next < m_units.size() && m_units[next] == T('\n'))
                ++next;
            ++m_line;
            m_columnUnits = 0;
            m_lineStart = m_bufStart + qint64(next);
            lineFrom = i = next;
            if (i >= to)
                break;
            if (lf < i)
                lf = findUnit(i, to, T('\n'));
            if (cr < i)
                cr = findUnit(i, to, T('\r'));
        }
        if (lineFrom < to)
            m_columnUnits += unitsOf(lineFrom, to);
        m_counted = std::max(to, i);
    }

    void addRow(size_t p)
    {
        countTo(p);
        const size_t lineStart = size_t(std::max<qint64>(0, m_lineStart - m_bufStart));
        size_t start = p;
        qint64 before = 0;
        while (start > lineStart) {
            const size_t q = charStartBefore(start, lineStart);
            const qint64 units = unitsOf(q, start);
            if (before + units > FileContentSearch::ContextBefore)
                break;
            before += units;
            start = q;
        }
        const size_t hitEnd = p + m_needle.size();
        size_t end = hitEnd;
        // Characters counted by their first units: a UTF-8 continuation byte or a low surrogate
        // goes with the character before it.
        for (int taken = 0; end < m_units.size() && !isBreak(m_units[end]); ++end) {
            const auto unit = static_cast<std::make_unsigned_t<T>>(m_units[end]);
            const bool follows =
                m_form == Form::Utf8 ? (unit & 0xC0) == 0x80 : m_form == Form::Utf16 && QChar::isLowSurrogate(char16_t(unit));
            if (!follows && taken++ == FileContentSearch::ContextAfter)
                break;
        }
        FileSearchRow row;
        row.kind = FileSearchRow::Kind::Hit;
        row.hitText = text(p, hitEnd);
        row.hitLength = int(row.hitText.size());
        QString piece = text(start, end);
        piece.replace(QLatin1Char('\t'), QLatin1Char(' '));
        const QString line = QString::number(m_line);
        row.cells = {line + QLatin1Char(':') + m_baseName, piece, m_fileName, line + QLatin1Char(' ') + QString::number(m_columnUnits + 1),
                     QString::number(before + 1)};
        m_out.rows << row;
        ++m_out.found;
    }

    Form m_form;
    Buffer m_needle;
    Fold m_fold;
    const QString& m_delimiters;
    const QString& m_fileName;
    QString m_baseName;
    FileContentResult& m_out;
    size_t m_keepBefore = 0;
    size_t m_keepAfter = 0;

    Buffer m_buf;                    // the file's units from m_bufStart on, when they come in pieces
    View m_units;                    // the units searched: m_buf, or the one piece that holds the whole file
    Buffer m_hay;                    // the same, folded, when case is ignored
    size_t m_foldPending = 0;        // its last bytes, a UTF-8 sequence not yet whole, not folded yet
    std::unique_ptr<T[]> m_wholeHay; // or the whole file folded, when it came in one piece
    qint64 m_bufStart = 0;
    size_t m_from = 0;    // where the search goes on
    size_t m_counted = 0; // lines are counted up to here
    int m_line = 1;
    qint64 m_lineStart = 0;   // where the current line begins in the file
    qint64 m_columnUnits = 0; // UTF-16 units of the current line before m_counted
    bool m_started = false;
    bool m_nul = false;
    bool m_watchFolds = false;
    std::function<bool()> m_checkBeforeJudging;
    bool m_foldsAway = false;
};
} // namespace

// The bytes of a file, or of a buffer already read, handed out a chunk at a time from any point
// again (a file found to be in another encoding than first thought is read once more).
class FileByteSource
{
public:
    explicit FileByteSource(const QString& path) : m_path(path) {}
    explicit FileByteSource(const QByteArray& bytes) : m_bytes(bytes), m_inMemory(true) {}
    ~FileByteSource()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    // The program's own refusal of folders, FIFOs and devices, with the system's reason.
    bool open(QString& error, FileAccess::Kind* kind = nullptr)
    {
        if (m_inMemory)
            return true;
        m_fd = FileAccess::openRegular(m_path, error, &m_size, kind);
        return m_fd >= 0;
    }
    bool seek(qint64 at)
    {
        m_at = at;
        if (m_inMemory)
            return true;
        if (::lseek(m_fd, off_t(at), SEEK_SET) < 0) {
            m_errno = errno;
            return false;
        }
        return true;
    }
    // Up to `max` bytes into `into`, all of them unless the end comes first; -1 on an error.
    qsizetype read(char* into, qsizetype max)
    {
        if (m_inMemory) {
            const qsizetype n = std::clamp<qsizetype>(m_bytes.size() - qsizetype(m_at), 0, max);
            std::memcpy(into, m_bytes.constData() + m_at, size_t(n));
            m_at += n;
            return n;
        }
        qsizetype got = 0;
        while (got < max) {
            const ssize_t n = ::read(m_fd, into + got, size_t(max - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                m_errno = errno;
                return -1;
            }
            if (n == 0)
                break;
            got += qsizetype(n);
        }
        m_at += got;
        return got;
    }
    QString errorText() const { return FileAccess::systemErrorText(m_errno); }
    qint64 size() const { return m_inMemory ? m_bytes.size() : m_size; }

private:
    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
    int m_errno = 0;
    QByteArray m_bytes;
    bool m_inMemory = false;
    qint64 m_at = 0;
};

struct FileContentSearch::Plan
{
    enum class Way { Bytes, Decoded, Lines };
    Way way = Way::Bytes;
    Form form = Form::Utf8;
    QStringDecoder::Encoding decoder = QStringDecoder::Utf8;
    qint64 skip = 0; // a byte-order mark
};

FileContentSearch::FileContentSearch(const FileSearchRequest& request, const RegexSearchEngine* pattern, std::function<bool()> stopping)
    : m_request(request), m_pattern(pattern), m_stopping(std::move(stopping))
{
    m_folded = m_request.caseSensitive ? m_request.text : folded(m_request.text);
    legacyTable();
}

bool FileContentSearch::isBoundary(char32_t c, const QString& delimiters)
{
    if (c == U'_')
        return delimiters.contains(QLatin1Char('_'));
    if (QChar::isLetterOrNumber(c) || QChar::isMark(c))
        return !QChar::requiresSurrogates(c) && delimiters.contains(QChar(char16_t(c)));
    return true;
}

QString FileContentSearch::folded(const QString& text)
{
    QString out(text.size(), Qt::Uninitialized);
    foldUtf16(reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size()), reinterpret_cast<char16_t*>(out.data()));
    return out;
}

FileContentResult FileContentSearch::searchFile(const QString& path) const
{
    FileByteSource source(path);
    QString error;
    FileAccess::Kind kind = FileAccess::Kind::Missing;
    if (!source.open(error, &kind)) {
        FileContentResult r;
        if (kind == FileAccess::Kind::Missing) { // gone since the survey: named without a reason
            r.note = QStringLiteral("! ") + path;
            return r;
        }
        error.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        r.note = QStringLiteral("! ") + path + QStringLiteral(" : ") + error;
        return r;
    }
    return searchSource(source, path);
}

FileContentResult FileContentSearch::searchBytes(const QByteArray& bytes, const QString& fileName) const
{
    FileByteSource source(bytes);
    return searchSource(source, fileName);
}

namespace {
// A regular expression's hits, a batch of whole lines at a time: each line is matched on its
// own, so a pattern never reaches over a line break.
class LineBatches
{
public:
    LineBatches(const RegexSearchEngine& pattern, const QString& delimiters, const QString& fileName, FileContentResult& out)
        : m_pattern(pattern), m_delimiters(delimiters), m_fileName(fileName), m_out(out)
    {}

    bool sawNul() const { return m_nul; }

    void feed(const QString& text, bool last)
    {
        if (!m_nul)
            m_nul = text.contains(QChar(u'\0'));
        const qsizetype searched = m_carry.size();
        m_carry += text;
        qsizetype cut = -1; // behind the last whole line's break
        for (qsizetype i = m_carry.size() - 1; i >= searched; --i) {
            const QChar c = m_carry[i];
            if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && i + 1 < m_carry.size())) {
                cut = i;
                break;
            }
        }
        if (last) {
            search(m_carry);
            m_carry.clear();
            return;
        }
        if (cut < 0)
            return;
        // The lines up to the break, without it: the next batch begins on the following line.
        qsizetype end = cut;
        if (m_carry[cut] == QLatin1Char('\n') && cut > 0 && m_carry[cut - 1] == QLatin1Char('\r'))
            --end;
        search(m_carry.left(end));
        m_carry.remove(0, cut + 1);
        ++m_line;
    }

private:
    void search(const QString& text)
    {
        const qsizetype size = text.size();
        qsizetype lineStart = 0;
        auto lineEndFrom = [&](qsizetype from) {
            while (from < size && text[from] != QLatin1Char('\n') && text[from] != QLatin1Char('\r'))
                ++from;
            return from;
        };
        auto nextLine = [&](qsizetype end) {
            lineStart = end + (text[end] == QLatin1Char('\r') && end + 1 < size && text[end + 1] == QLatin1Char('\n') ? 2 : 1);
            ++m_line;
        };
        auto take = [&](const QString& line, qsizetype column, qsizetype length) {
            if (!FileContentSearch::standsAlone(line, column, length, m_delimiters))
                return;
            m_out.rows << FileContentSearch::hitRow(line, m_line, int(column) + 1, int(length), m_fileName);
            ++m_out.found;
        };
        if (const std::optional<QList<SearchEngine::Match>> all = m_pattern.findAllInLines(text, false)) {
            qsizetype lineEnd = lineEndFrom(0);
            QString line = text.left(lineEnd);
            for (const SearchEngine::Match& m : *all) {
                if (lineEnd < m.position) {
                    while (lineEnd < m.position) {
                        nextLine(lineEnd);
                        lineEnd = lineEndFrom(lineStart);
                    }
                    line = text.mid(lineStart, lineEnd - lineStart);
                }
                take(line, m.position - lineStart, m.length);
            }
            while (lineEnd < size) { // the lines behind the last match
                nextLine(lineEnd);
                lineEnd = lineEndFrom(lineStart);
            }
            return;
        }
        while (lineStart <= size) {
            const qsizetype lineEnd = lineEndFrom(lineStart);
            const QString line = text.mid(lineStart, lineEnd - lineStart);
            for (const SearchEngine::Match& m : m_pattern.findAll(line))
                take(line, m.position - 1, m.length);
            if (lineEnd >= size)
                break;
            nextLine(lineEnd);
        }
    }

    const RegexSearchEngine& m_pattern;
    const QString& m_delimiters;
    const QString& m_fileName;
    FileContentResult& m_out;
    QString m_carry;
    int m_line = 1;
    bool m_nul = false;
};
} // namespace

bool FileContentSearch::standsAlone(QStringView line, qsizetype at, qsizetype length, const QString& delimiters)
{
    if (delimiters.isEmpty())
        return true;
    if (at > 0) {
        const qsizetype q = at >= 2 && line[at - 1].isLowSurrogate() && line[at - 2].isHighSurrogate() ? at - 2 : at - 1;
        if (!isBoundary(QStringView(line).mid(q).toUcs4().value(0), delimiters))
            return false;
    }
    const qsizetype end = at + length;
    if (end < line.size()) {
        const char32_t c =
            line[end].isHighSurrogate() && end + 1 < line.size() ? QChar::surrogateToUcs4(line[end], line[end + 1]) : line[end].unicode();
        if (!isBoundary(c, delimiters))
            return false;
    }
    return true;
}

FileSearchRow FileContentSearch::hitRow(const QString& line, int lineNumber, int column, int length, const QString& fileName)
{
    FileSearchRow row;
    row.kind = FileSearchRow::Kind::Hit;
    row.hitLength = length;
    row.hitText = line.mid(column - 1, length);
    const int start = std::max(1, column - ContextBefore);
    QString piece = line.mid(start - 1, (column - start) + std::min(length, ContextAfter) + ContextAfter);
    piece.replace(QLatin1Char('\t'), QLatin1Char(' '));
    row.cells = {QString::number(lineNumber) + QLatin1Char(':') + QFileInfo(fileName).fileName(), piece, fileName,
                 QString::number(lineNumber) + QLatin1Char(' ') + QString::number(column), QString::number(column - start + 1)};
    return row;
}

FileContentResult FileContentSearch::searchText(const QString& text, const QString& fileName) const
{
    return searchBytes(QByteArray(reinterpret_cast<const char*>(text.constData()), text.size() * 2).prepend("\xFF\xFE"), fileName);
}

FileContentResult FileContentSearch::searchSource(FileByteSource& source, const QString& fileName) const
{
    FileContentResult result;
    const bool pattern = m_request.regularExpression && m_pattern;
    if (!pattern && (m_folded.isEmpty() || m_folded.contains(QLatin1Char('\n')) || m_folded.contains(QLatin1Char('\r'))))
        return result;

    // No bigger than the file needs: one read more than its size tells that it ended.
    const qint64 size = source.size();
    QByteArray chunk(size >= 0 && size < m_chunk ? std::max<qsizetype>(qsizetype(size) + 1, 16) : m_chunk, Qt::Uninitialized);
    auto readChunk = [&](qsizetype& n, bool& last) {
        n = source.read(chunk.data(), chunk.size());
        last = n < chunk.size();
        return n >= 0;
    };
    auto readError = [&] {
        result = {};
        result.note = QStringLiteral("! ") + fileName + QStringLiteral(" : ") + source.errorText();
        return result;
    };

    // The encoding, from the file's start as the document loader finds it (the first chunk,
    // unless chunks are smaller than the probe).
    qsizetype firstSize = 0;
    bool firstLast = false;
    if (!readChunk(firstSize, firstLast))
        return readError();
    QByteArray probe;
    bool probeIsChunk = firstLast || firstSize >= EncodingProbe;
    if (!probeIsChunk) {
        probe.resize(EncodingProbe);
        if (!source.seek(0))
            return readError();
        const qsizetype n = source.read(probe.data(), probe.size());
        if (n < 0)
            return readError();
        probe.resize(n);
    }
    const QByteArray head = probeIsChunk ? QByteArray::fromRawData(chunk.constData(), firstSize) : probe;
    Plan plan;
    const QString mark = TextReader::bomName(head);
    auto decodedAs = [&](const QString& name) {
        plan.way = Plan::Way::Decoded;
        plan.form = Form::Utf16;
        plan.decoder = name.startsWith(QLatin1String("utf-32be")) ? QStringDecoder::Utf32BE
            : name.startsWith(QLatin1String("utf-32"))            ? QStringDecoder::Utf32LE
            : name.startsWith(QLatin1String("big-edian"))         ? QStringDecoder::Utf16BE
                                                                  : QStringDecoder::Utf16LE;
    };
    if (mark == QLatin1String("utf-8")) {
        plan.skip = 3;
    } else if (mark == QLatin1String("utf-7")) {
        plan.form = Form::Legacy;
    } else if (!mark.isEmpty()) {
        decodedAs(mark);
        plan.skip = mark.startsWith(QLatin1String("utf-32")) ? 4 : 2;
    } else if (std::memchr(head.constData(), 0, size_t(head.size()))) {
        const QString found = detectUnicodeText(head, fileName, QStringLiteral("ansi"));
        if (found != QLatin1String("ansi") && !found.startsWith(QLatin1String("utf-8")))
            decodedAs(found);
    }
    const bool wholeInFirst = firstLast;
    // A case-ignoring search for a text that folds to ASCII compares bytes; any other folds
    // decoded text.
    // Ignoring case, the bytes are folded as they are searched: ASCII letters only for a text of
    // ASCII, every character for any other (UTF-8 and the 8-bit page keep their lengths folded).
    const bool foldCase = !m_request.caseSensitive;
    const Fold byteFold = !foldCase ? Fold::None : isAscii(m_folded) ? Fold::Ascii : Fold::Full;
    if (pattern)
        plan.way = Plan::Way::Lines;
    // Characters outside ASCII that fold to an ASCII letter (long s, Kelvin sign).
    const bool foldsToAscii =
        plan.way == Plan::Way::Bytes && foldCase && (m_folded.contains(QLatin1Char('s')) || m_folded.contains(QLatin1Char('k')));
    // A text whose bytes differ by encoding needs the encoding before the first chunk is searched.
    if (plan.way != Plan::Way::Decoded || plan.form != Form::Utf16) {
        // An ASCII text searched as bytes is checked later, only once the file holds a hit;
        // not for whole words, whose test reads the characters around a hit in the encoding.
        const bool checkLater = isAscii(m_folded) && plan.way == Plan::Way::Bytes && m_request.delimiters.isEmpty();
        if (wholeInFirst && plan.form == Form::Utf8 && !checkLater
            && !isUtf8(head.constData() + plan.skip, size_t(head.size() - plan.skip))) {
            plan.form = Form::Legacy;
            plan.skip = 0;
        }
    }

    for (int attempt = 0; attempt < 4; ++attempt) {
        result = {};
        if (attempt > 0 || plan.skip > 0 || !probeIsChunk) {
            if (!source.seek(plan.skip))
                return readError();
            if (!readChunk(firstSize, firstLast))
                return readError();
        }
        bool again = false; // the encoding was other than first thought: read once more
        auto binaryNote = [&] {
            result = {};
            result.note = QStringLiteral("! ") + fileName + QStringLiteral(" : ") + QString::fromUtf8(BinaryNote);
        };

        if (plan.way == Plan::Way::Bytes) {
            QByteArray needle = plan.form == Form::Utf8 ? m_folded.toUtf8() : LegacyCodePage::fromUnicode(m_folded);
            if (plan.form == Form::Legacy && LegacyCodePage::toUnicode(needle) != m_folded) {
                // The 8-bit page cannot hold the text; ignoring case, a character of the page may
                // still fold to it, and only decoded text shows that.
                const QString& unwritable = legacyFold().unwritable;
                if (!foldCase || std::none_of(m_folded.cbegin(), m_folded.cend(), [&](QChar c) { return unwritable.contains(c); }))
                    return result;
                plan.way = Plan::Way::Decoded;
                continue;
            }
            WindowScanner<char> scanner(plan.form, std::string(needle.constData(), size_t(needle.size())), byteFold, m_request.delimiters,
                                        fileName, result);
            // UTF-8 is checked chunk by chunk; a sequence cut by a chunk's edge goes on in the next.
            Utf8Check check;
            // A file read whole in one chunk is checked only once it holds a hit (most hold none);
            // a text outside ASCII was checked before the search.
            bool lazyCheck = wholeInFirst && plan.form == Form::Utf8 && isAscii(m_folded);
            auto takenRightly = [&] {
                if (!std::exchange(lazyCheck, false) || isUtf8(chunk.constData(), size_t(firstSize)))
                    return true;
                plan.form = Form::Legacy;
                plan.skip = 0;
                again = true;
                return false;
            };
            auto validUtf8 = [&](const char* data, size_t n, bool last) {
                if (plan.form != Form::Utf8 || wholeInFirst)
                    return true;
                check.feed(data, n);
                return last ? check.valid() : !check.failed();
            };
            if (foldsToAscii && plan.form == Form::Utf8)
                scanner.watchFoldsToAscii();
            if (lazyCheck)
                scanner.checkBeforeJudging(takenRightly);
            auto beforeFirstHit = [&] {
                if (!takenRightly())
                    return false;
                if (scanner.sawNul()) {
                    binaryNote();
                    return false;
                }
                return true;
            };
            qsizetype n = firstSize;
            bool last = firstLast;
            while (true) {
                if (!validUtf8(chunk.constData(), size_t(n), last)) {
                    plan.form = Form::Legacy;
                    plan.skip = 0;
                    again = true;
                    break;
                }
                const bool going = scanner.feed(chunk.constData(), size_t(n), last, beforeFirstHit);
                if (scanner.foldsAway()) {
                    plan.way = Plan::Way::Decoded;
                    again = true;
                    break;
                }
                if (!going)
                    break;
                if (result.found > 0 && scanner.sawNul()) {
                    binaryNote();
                    break;
                }
                if (last || m_stopping())
                    break;
                if (!readChunk(n, last))
                    return readError();
            }
        } else {
            // Decoded: chunk by chunk through a decoder that keeps a sequence cut by an edge.
            QStringDecoder decoder(plan.form == Form::Utf16 ? plan.decoder : QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            const bool legacy = plan.form == Form::Legacy;
            auto decode = [&](qsizetype n) {
                const QByteArrayView bytes(chunk.constData(), n);
                if (legacy) {
                    QString out(n, Qt::Uninitialized);
                    const auto& table = legacyTable();
                    for (qsizetype i = 0; i < n; ++i)
                        out[i] = QChar(table[static_cast<unsigned char>(bytes[i])]);
                    return out;
                }
                return QString(decoder.decode(bytes));
            };
            std::optional<WindowScanner<char16_t>> scanner;
            std::optional<LineBatches> lines;
            if (plan.way == Plan::Way::Lines)
                lines.emplace(*m_pattern, m_request.delimiters, fileName, result);
            else
                scanner.emplace(Form::Utf16,
                                std::u16string(reinterpret_cast<const char16_t*>(m_folded.constData()), size_t(m_folded.size())),
                                foldCase ? Fold::Full : Fold::None, m_request.delimiters, fileName, result);
            auto beforeFirstHit = [&] {
                if (scanner->sawNul()) {
                    binaryNote();
                    return false;
                }
                return true;
            };
            qsizetype n = firstSize;
            bool last = firstLast;
            while (true) {
                const QString text = decode(n);
                if (decoder.hasError()) {
                    // Not what the mark or the content said: the 8-bit page, byte for byte.
                    plan.form = Form::Legacy;
                    plan.skip = 0;
                    again = true;
                    break;
                }
                const auto* units = reinterpret_cast<const char16_t*>(text.constData());
                if (lines) {
                    lines->feed(text, last);
                    if (result.found > 0 && lines->sawNul()) {
                        binaryNote();
                        break;
                    }
                } else {
                    if (!scanner->feed(units, size_t(text.size()), last, beforeFirstHit))
                        break;
                    if (result.found > 0 && scanner->sawNul()) {
                        binaryNote();
                        break;
                    }
                }
                if (last || m_stopping())
                    break;
                if (!readChunk(n, last))
                    return readError();
            }
        }
        if (!again)
            return result;
    }
    return result;
}
