/*
 * Turns a page into plain text by a fixed chain of passes, steered by an option string read by
 * position. The title comes from the raw page; then blocks are dropped, headings re-cased and set
 * off, tags stripped, references decoded, and blanks and empty lines tidied. The heading passes
 * find their places by the tags, so they run before the stripping. Decoding follows it, so that
 * "&lt;b&gt;" survives as the visible text "<b>". A count without a digit ends the conversion with
 * no result.
 */
#include "html/convert/HtmlToText.h"

#include "core/ProcessFlags.h"
#include "html/convert/ConversionChoices.h"
#include "html/convert/HtmlEntities.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {
const QString kTextLineBreak = QStringLiteral("\r\n");

class Options
{
public:
    explicit Options(const QString& text) : m_text(text.isEmpty() ? HtmlToText::allOn() : text) {}
    bool on(int position) const { return at(position) == QLatin1Char('1'); }
    // Positions count from 1. One beyond the end gives a null character, so a short string leaves
    // its missing flags off and its missing counts unset.
    QChar at(int position) const { return position <= m_text.size() ? m_text.at(position - 1) : QChar(); }
    // The count at a digit position; nothing when it holds no digit.
    std::optional<int> count(int position) const
    {
        // Compared with "0" to "9" because digitValue also accepts the digits of other scripts.
        const QChar c = at(position);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        return c.digitValue();
    }

private:
    QString m_text;
};

// The test of `at` serves endsAt: for a ">" at index 3, "</script>" would have to start at -5.
bool startsAt(const QString& text, qsizetype at, QStringView word)
{
    return at >= 0 && QStringView(text).mid(at).startsWith(word, Qt::CaseInsensitive);
}

bool endsAt(const QString& text, qsizetype at, QStringView word)
{
    return startsAt(text, at - word.size() + 1, word);
}

// Takes the first "<title>" without attributes; 7 is its length. A missing tag, or a closing one
// that comes first, gives an empty title.
QString title(const QString& html)
{
    const qsizetype open = html.indexOf(QStringLiteral("<title>"), 0, Qt::CaseInsensitive);
    const qsizetype close = html.indexOf(QStringLiteral("</title>"), 0, Qt::CaseInsensitive);
    if (open < 0 || close < 0 || open > close)
        return QString();
    return html.mid(open + 7, close - open - 7);
}

// Scripts, PHP, comments and the head share one counter, so blocks nest through it.
QString withoutBlocks(const QString& html, const Options& o)
{
    QString out;
    out.reserve(html.size());
    int depth = 0;
    const qsizetype n = html.size();
    // A "<" or ">" that moves the counter is not copied, nor is anything at a depth above 0. In
    // "a<!--b-->c" the "<" raises the depth to 1, the last ">" returns it to 0, and "ac" remains.
    // Closing marks count only inside a block, so the depth cannot fall below 0.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = html.at(i);
        const bool lt = c == QLatin1Char('<');
        const bool gt = c == QLatin1Char('>');
        if (o.on(1) && lt && startsAt(html, i + 1, u"script") && i + 7 < n)
            ++depth;
        else if (o.on(1) && depth > 0 && gt && endsAt(html, i, u"</script>"))
            --depth;
        else if (o.on(2) && lt && startsAt(html, i, u"<?php"))
            ++depth;
        else if (o.on(2) && depth > 0 && gt && i > 0 && html.at(i - 1) == QLatin1Char('?'))
            --depth;
        else if (o.on(3) && lt && startsAt(html, i, u"<!--") && i + 4 < n)
            ++depth;
        else if (o.on(3) && depth > 0 && gt && endsAt(html, i - 1, u"--"))
            --depth;
        else if (o.on(6) && lt && startsAt(html, i, u"<head>"))
            ++depth;
        else if (o.on(6) && depth > 0 && gt && endsAt(html, i, u"</head>"))
            --depth;
        else if (depth == 0)
            out += c;
    }
    return out;
}

bool isHeadingDigit(const QString& text, qsizetype at)
{
    return at < text.size() && text.at(at) >= QLatin1Char('1') && text.at(at) <= QLatin1Char('6');
}

// "<hN" then ">" or a blank (`closing`: "</hN"); the length of the part up to the digit.
qsizetype headingTagAt(const QString& text, qsizetype at, bool closing)
{
    if (at >= text.size() || text.at(at) != QLatin1Char('<'))
        return 0;
    const QStringView start = closing ? u"</h" : u"<h";
    const qsizetype digit = at + start.size();
    if (!startsAt(text, at, start) || !isHeadingDigit(text, digit) || digit + 1 >= text.size())
        return 0;
    const QChar after = text.at(digit + 1);
    // "<h2>" gives 3 and "</h2>" 4, the offset of the character after the digit, which callers may
    // read unchecked. 0 means no heading tag, as for "<hr>" or "<h7>".
    return after == QLatin1Char('>') || after == QLatin1Char(' ') ? digit + 1 - at : 0;
}

// Tracks whether the scan is outside a heading, in its opening tag or in its content. "<h2>big
// news</h2>" becomes "<h2>Big news</h2>" with mode "2" and "<h2>BIG NEWS</h2>" with "3".
QString headingsCased(const QString& text, QChar mode)
{
    enum { Outside, InTag, Inside } state = Outside;
    bool first = false;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (state == Outside) {
            if (const qsizetype len = headingTagAt(text, i, false)) {
                // Copies the tag through the character after the digit and leaves `i` on it. A
                // blank there means attributes follow, which pass unchanged up to the ">".
                out += text.mid(i, len + 1);
                i += len;
                state = text.at(i) == QLatin1Char('>') ? Inside : InTag;
                first = true;
                continue;
            }
        } else if (state == InTag) {
            if (c == QLatin1Char('>'))
                state = Inside;
        } else if (headingTagAt(text, i, true)) {
            state = Outside;
        } else {
            if (mode == QLatin1Char('3') || (mode == QLatin1Char('2') && first))
                c = c.toUpper();
            first = false;
        }
        out += c;
    }
    return out;
}

// Replaces heading tags by line breaks, so it must run after headingsCased, which needs those
// tags. The counts are checked first, so a missing digit fails even a text without headings.
std::optional<QString> headingBreaks(const QString& text, const Options& o)
{
    const std::optional<int> before = o.count(10);
    const std::optional<int> after = o.count(11);
    if (!before || !after)
        return std::nullopt;
    const QString opening = kTextLineBreak.repeated(*before);
    const QString closing = kTextLineBreak.repeated(*after);
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // Only a bare "<h2>", four characters, is replaced; an opening tag with attributes is left
        // for withoutTags to remove.
        if (headingTagAt(text, i, false) == 3 && text.at(i + 3) == QLatin1Char('>')) {
            out += opening;
            i += 4;
            continue;
        }
        if (headingTagAt(text, i, true)) {
            // The character after the digit. If it is a blank, the tag ends at the next ">";
            // without one indexOf gives -1 and the "<" is copied as text.
            qsizetype end = i + 4;
            if (text.at(end) == QLatin1Char(' '))
                end = text.indexOf(QLatin1Char('>'), end);
            if (end >= 0) {
                out += closing;
                i = end + 1;
                continue;
            }
        }
        out += text.at(i);
        ++i;
    }
    return out;
}

// Control characters count as blank, line ends among them, so withoutTags adds no blank beside a
// line break and withoutBlankLines drops a line of tabs.
bool isBlankChar(QChar c)
{
    const char16_t u = c.unicode();
    return u < 32 || (u >= 127 && u <= 159) || u == 0x20 || u == 0x85 || u == 0xA0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A)
        || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x3000;
}

// Elements a reader sees as a break between words: blocks, list items, table cells and rows,
// and "<br>". Lower case, sorted.
constexpr std::u16string_view kWordBreakingTags[] = {
    u"address",  u"article", u"aside", u"blockquote", u"body",     u"br",         u"button",  u"caption", u"dd",       u"details",
    u"dialog",   u"div",     u"dl",    u"dt",         u"fieldset", u"figcaption", u"figure",  u"footer",  u"form",     u"h1",
    u"h2",       u"h3",      u"h4",    u"h5",         u"h6",       u"head",       u"header",  u"hgroup",  u"hr",       u"html",
    u"iframe",   u"img",     u"input", u"legend",     u"li",       u"main",       u"menu",    u"nav",     u"noscript", u"ol",
    u"optgroup", u"option",  u"p",     u"pre",        u"section",  u"select",     u"summary", u"table",   u"tbody",    u"td",
    u"textarea", u"tfoot",   u"th",    u"thead",      u"title",    u"tr",         u"ul",
};
static_assert(std::is_sorted(std::begin(kWordBreakingTags), std::end(kWordBreakingTags)));
// The length of "blockquote" and "figcaption". A longer name in the table needs a larger value
// here, or breaksWordsAt would give up before reading it whole.
constexpr qsizetype kLongestWordBreakingTag = 10;

// Whether the tag whose "<" stands at `at` breaks words ("<td class=x>" and "</td>" both do).
bool breaksWordsAt(const QString& text, qsizetype at)
{
    qsizetype i = at + 1;
    if (i < text.size() && text.at(i) == QLatin1Char('/'))
        ++i;
    char16_t name[kLongestWordBreakingTag];
    qsizetype length = 0;
    for (; i < text.size(); ++i) {
        char16_t c = text.at(i).unicode();
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        else if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9'))
            break;
        if (length == kLongestWordBreakingTag)
            return false;
        name[length++] = c;
    }
    return std::binary_search(std::begin(kWordBreakingTags), std::end(kWordBreakingTags), std::u16string_view(name, size_t(length)));
}

// Every tag and stray ">" goes; a "<" with no ">" after it takes the rest of the text along.
// Where a word-breaking tag stood between two words, one blank keeps them apart.
QString withoutTags(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool inTag = false;
    bool wordBreak = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Looks at the flag once in 4096 characters; when it is set, the rest is appended with its
        // tags still in place.
        if ((i & 0xFFF) == 0 && nrv::closingFlag.load()) {
            out += QStringView(text).mid(i);
            return out;
        }
        const QChar c = text.at(i);
        if (inTag) {
            inTag = c != QLatin1Char('>');
        } else if (c == QLatin1Char('<')) {
            inTag = true;
            // Stays set through a run of tags until the next text character, so "a</td><td>b"
            // gives "a b" with a single blank, while "a<b>c" gives "ac".
            wordBreak = wordBreak || breaksWordsAt(text, i);
        } else if (c != QLatin1Char('>')) {
            if (wordBreak && !out.isEmpty() && !isBlankChar(out.back()) && !isBlankChar(c))
                out += QLatin1Char(' ');
            wordBreak = false;
            out += c;
        }
    }
    return out;
}

// Markup-free text with its character references decoded; a non-breaking space is an ordinary
// blank in plain text, so the blank passes treat it as one.
QString asText(const QString& text)
{
    return HtmlEntities::decoded(text).replace(QChar(0xA0), QLatin1Char(' '));
}

QString withoutBlankLines(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // An empty line passes all_of too and is dropped. Each kept line ends in CR LF, the last
    // included.
    for (const QString& line : conversion::linesOf(text))
        if (!std::all_of(line.begin(), line.end(), isBlankChar))
            out += line + kTextLineBreak;
    return out;
}
} // namespace

std::optional<QString> HtmlToText::convert(const QString& html, const QString& options)
{
    const Options o(options);
    // Read from the untouched page, since dropping the head would take the title with it.
    const QString pageTitle = o.on(12) ? asText(title(html)) : QString();
    QString text = withoutBlocks(html, o);
    if (o.on(7) && o.at(9) != QLatin1Char('1'))
        text = headingsCased(text, o.at(9));
    if (o.on(7) && o.on(8)) {
        std::optional<QString> broken = headingBreaks(text, o);
        if (!broken)
            return std::nullopt;
        text = *broken;
    }
    if (text.isEmpty())
        return QString();
    text = asText(withoutTags(text));
    // One pass over pairs that do not overlap: four blanks become two, and so do three.
    if (o.on(5))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    // Line ends at the start, such as those set before a first heading, go before the title is put
    // in front, so they do not widen the gap that position 13 asks for.
    qsizetype lead = 0;
    while (lead < text.size() && (text.at(lead) == QLatin1Char('\r') || text.at(lead) == QLatin1Char('\n')))
        ++lead;
    text.remove(0, lead);
    if (!pageTitle.isEmpty() && pageTitle != QStringLiteral(" ")) {
        const std::optional<int> breaks = o.count(13);
        if (!breaks)
            return std::nullopt;
        text = pageTitle + kTextLineBreak.repeated(*breaks) + text;
    }
    // Runs last, so empty lines made by the heading breaks or by a title gap of two or more breaks
    // are dropped as well.
    if (o.on(4))
        text = withoutBlankLines(text);
    return text;
}
