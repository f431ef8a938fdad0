#include "editor/format/VerbatimParts.h"

#include <algorithm>
#include <vector>

namespace {
// Stand-ins are made of Unicode noncharacters, which no text is meant to hold: an opening mark,
// the part's number in hexadecimal digits of their own, a closing mark. A noncharacter the text
// has anyway becomes a part of its own, so a stand-in is never mistaken.
constexpr char16_t kOpen = 0xFDD0;
constexpr char16_t kClose = 0xFDD1;
constexpr char16_t kDigit0 = 0xFDE0;

bool isMarkCharacter(QChar c)
{
    // The range covers both marks, the sixteen digits (0xFDE0 to 0xFDEF) and the characters
    // between them.
    return c.unicode() >= 0xFDD0 && c.unicode() <= 0xFDEF;
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isVerbatimLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

bool isVerbatimWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

struct Span
{
    // Half-open: `to` is the first position after the part.
    qsizetype from, to;
};

// Finds the parts in one text. Every scan takes a start and an end and returns where it stopped.
class PartFinder
{
public:
    // Only a reference to the text is stored, so the text must outlive the finder.
    explicit PartFinder(const QString& text) : t(text), n(text.size()) {}

    // Ascending and without overlap, which keep() sees to; the constructor of VerbatimParts copies
    // the text between neighbouring spans and depends on it.
    std::vector<Span> spans;

    void page(qsizetype i = 0)
    {
        while (i < n) {
            i = t.indexOf(u'<', i);
            if (i < 0)
                return;
            // The position returned lies after `i`, which keeps this loop moving.
            i = markup(i);
        }
    }

    // A style sheet: strings and comments.
    void style(qsizetype from, qsizetype to)
    {
        for (qsizetype i = from; i < to;) {
            const QChar c = t.at(i);
            if (c == u'/' && at(i + 1, to) == u'*') {
                i = keep(i, blockCommentEnd(i + 2, to));
            } else if (c == u'"' || c == u'\'') {
                i = keep(i, stringEnd(i, to));
            } else {
                ++i;
            }
        }
    }

    // JavaScript: strings, template literals, regular expressions and comments. With `untilBrace`
    // the scan is of the code inside a template's "${": it ends after the brace that closes it,
    // and keeps nothing (the template is one part).
    qsizetype script(qsizetype from, qsizetype to, bool untilBrace = false)
    {
        // Tells a division sign from the start of a regular expression by what came before: after
        // a name, number, string, ")" or "]" a slash divides; after an operator or at the start of
        // the code it may open an expression. Blanks and comments leave the answer unchanged.
        bool regexMayStart = true;
        int depth = 0;
        qsizetype i = from;
        auto part = [&](qsizetype end) {
            if (!untilBrace)
                keep(i, end);
            i = end;
        };
        while (i < to) {
            const QChar c = t.at(i);
            const QChar next = at(i + 1, to);
            if (isHtmlSpace(c)) {
                ++i;
            } else if (c == u'/' && next == u'/') {
                part(lineEnd(i, to));
            } else if (c == u'/' && next == u'*') {
                part(blockCommentEnd(i + 2, to));
            } else if (c == u'<' && QStringView(t).mid(i, 4) == u"<!--" && !untilBrace) {
                part(lineEnd(i, to)); // the old way of hiding a script: a comment to the line's end
            } else if (c == u'"' || c == u'\'') {
                part(stringEnd(i, to));
                regexMayStart = false;
            } else if (c == u'`') {
                part(templateEnd(i, to));
                regexMayStart = false;
            } else if (c == u'/' && regexMayStart && regexEnd(i, to) > i) {
                part(regexEnd(i, to));
                regexMayStart = false;
            } else if (isVerbatimWordCharacter(c)) {
                const qsizetype start = i;
                while (i < to && isVerbatimWordCharacter(t.at(i)))
                    ++i;
                static const QStringList keywords = {QStringLiteral("return"), QStringLiteral("typeof"), QStringLiteral("instanceof"),
                                                     QStringLiteral("in"),     QStringLiteral("of"),     QStringLiteral("new"),
                                                     QStringLiteral("delete"), QStringLiteral("void"),   QStringLiteral("throw"),
                                                     QStringLiteral("case"),   QStringLiteral("do"),     QStringLiteral("else"),
                                                     QStringLiteral("yield"),  QStringLiteral("await")};
                // A slash after one of these words may open an expression, as in "return /x/",
                // while after another word it divides, as in "a / b".
                regexMayStart = keywords.contains(QStringView(t).mid(start, i - start).toString());
            } else {
                if (c == u'{') {
                    ++depth;
                } else if (c == u'}') {
                    // Braces inside the inserted code are counted: in "${ {a: 1}.a }" the first
                    // "}" lowers the depth from 1 to 0 and the second ends the scan.
                    if (untilBrace && depth == 0)
                        return i + 1;
                    --depth;
                }
                // After "a++" a slash divides. Both signs are taken in one step, as the second one
                // alone would look like an operator.
                const bool postfix = (c == u'+' || c == u'-') && next == c;
                regexMayStart = !(c == u')' || c == u']' || postfix);
                i += postfix ? 2 : 1;
            }
        }
        return to;
    }

    // PHP code from `from` up to its "?>" (not taken); returns where the code ends.
    qsizetype php(qsizetype from, qsizetype to)
    {
        qsizetype i = from;
        while (i < to) {
            const QChar c = t.at(i);
            // The look-ahead also keeps "#[", which opens an attribute, from being read as a "#"
            // comment.
            const QChar next = at(i + 1, to);
            // Strings, block comments and here documents are passed over whole further down, so a
            // "?>" inside them does not end the code.
            if (c == u'?' && next == u'>') {
                return i;
            } else if ((c == u'/' && next == u'/') || (c == u'#' && next != u'[')) {
                // A line comment ends at the line's end or at "?>", which leaves the code.
                qsizetype end = i;
                while (end < to && !isVerbatimLineBreak(t.at(end)) && !(t.at(end) == u'?' && at(end + 1, to) == u'>'))
                    ++end;
                i = keep(i, end);
            } else if (c == u'/' && next == u'*') {
                i = keep(i, blockCommentEnd(i + 2, to));
            } else if (c == u'"' || c == u'\'' || c == u'`') {
                i = keep(i, stringEnd(i, to, true));
            } else if (c == u'<' && QStringView(t).mid(i, 3) == u"<<<") {
                i = keep(i, hereDocEnd(i, to));
            } else {
                ++i;
            }
        }
        return to;
    }

private:
    const QString& t;
    const qsizetype n;

    // Gives a null character from `to` on, so the scans can look ahead at the end without a check
    // of their own.
    QChar at(qsizetype i, qsizetype to) const { return i < to ? t.at(i) : QChar(); }

    qsizetype keep(qsizetype from, qsizetype to)
    {
        if (to > from) {
            if (!spans.empty() && spans.back().to > from)
                return to; // inside a part already kept
            spans.push_back({from, to});
        }
        // The end is returned even when nothing was recorded, so the caller goes on behind the
        // part in either case.
        return to;
    }

    bool startsWithNoCase(qsizetype i, QStringView what) const
    {
        return QStringView(t).mid(i, what.size()).compare(what, Qt::CaseInsensitive) == 0;
    }

    qsizetype lineEnd(qsizetype i, qsizetype to) const
    {
        while (i < to && !isVerbatimLineBreak(t.at(i)))
            ++i;
        return i;
    }

    qsizetype blockCommentEnd(qsizetype i, qsizetype to) const
    {
        const qsizetype end = t.indexOf(QStringLiteral("*/"), i);
        // A comment that closes only behind `to`, or not at all, is cut at `to`, so it cannot
        // reach beyond the script or style element being scanned.
        return end < 0 || end + 2 > to ? to : end + 2;
    }

    // A quoted string from its opening quote; one that a line break ends unclosed stops before the
    // break (PHP strings span lines).
    qsizetype stringEnd(qsizetype i, qsizetype to, bool spansLines = false) const
    {
        const QChar quote = t.at(i);
        for (++i; i < to; ++i) {
            const QChar c = t.at(i);
            // The character after a backslash is skipped, so an escaped quote does not close the
            // string.
            if (c == u'\\') {
                ++i;
                continue;
            }
            if (c == quote)
                return i + 1;
            if (!spansLines && isVerbatimLineBreak(c))
                return i;
        }
        return to;
    }

    qsizetype templateEnd(qsizetype i, qsizetype to)
    {
        for (++i; i < to; ++i) {
            const QChar c = t.at(i);
            if (c == u'\\') {
                ++i;
            } else if (c == u'`') {
                return i + 1;
            } else if (c == u'$' && at(i + 1, to) == u'{') {
                // script() returns the position after the closing brace; one is taken off because
                // the loop adds it again. In "`a${b}c`" it starts at 4 and returns 6, the walk
                // goes on at "c", and the result is 8. A template inside the braces leads back
                // into this method.
                i = script(i + 2, to, true) - 1;
            }
        }
        return to;
    }

    // The end of a regular expression starting at the slash at `i`, or `i` when what follows
    // is no regular expression (none closes on the line).
    qsizetype regexEnd(qsizetype i, qsizetype to) const
    {
        // Inside "[...]" a slash is an ordinary character. In "/[/]/g" the slash at 2 is passed
        // over, the one at 4 closes the expression, the flag is taken too, and the result is 6.
        bool inClass = false;
        for (qsizetype j = i + 1; j < to; ++j) {
            const QChar c = t.at(j);
            if (isVerbatimLineBreak(c))
                return i;
            if (c == u'\\') {
                ++j;
            } else if (c == u'[') {
                inClass = true;
            } else if (c == u']') {
                inClass = false;
            } else if (c == u'/' && !inClass) {
                if (j == i + 1)
                    return i; // "//" is a comment
                ++j;
                while (j < to && isVerbatimWordCharacter(t.at(j)))
                    ++j;
                return j;
            }
        }
        // Nothing closed before `to`. Returning `i` makes script() treat the slash as an operator.
        return i;
    }

    // A here document "<<<ID" or "<<<'ID'" up to the line that closes it.
    qsizetype hereDocEnd(qsizetype i, qsizetype to) const
    {
        qsizetype j = i + 3;
        while (j < to && (t.at(j) == u' ' || t.at(j) == u'\t'))
            ++j;
        const bool quoted = j < to && (t.at(j) == u'"' || t.at(j) == u'\'');
        if (quoted)
            ++j;
        const qsizetype idStart = j;
        while (j < to && (t.at(j).isLetterOrNumber() || t.at(j) == u'_'))
            ++j;
        const QString id = t.mid(idStart, j - idStart);
        // Without a name this is no here document, and the scan steps over the "<<<" alone.
        if (id.isEmpty())
            return i + 3;
        // The search begins at the end of the opening line. The closing name may be indented but
        // must not go on as a longer word: "EOTX" does not close "EOT". The result lies right
        // after the name, so a ";" behind it stays outside the part.
        for (j = lineEnd(j, to); j < to;) {
            while (j < to && isVerbatimLineBreak(t.at(j)))
                ++j;
            qsizetype k = j;
            while (k < to && (t.at(k) == u' ' || t.at(k) == u'\t'))
                ++k;
            if (QStringView(t).mid(k, id.size()) == id
                && !(k + id.size() < to && (t.at(k + id.size()).isLetterOrNumber() || t.at(k + id.size()) == u'_')))
                return k + id.size();
            j = lineEnd(j, to);
        }
        return to;
    }

    // Where a raw text element's content ends: at its end tag "</name" followed by a blank, "/"
    // or ">", or at the text's end.
    qsizetype rawTextEnd(qsizetype from, QStringView name) const
    {
        for (qsizetype i = t.indexOf(QStringLiteral("</"), from); i >= 0; i = t.indexOf(QStringLiteral("</"), i + 1)) {
            // The check behind the name rejects a longer one such as "</scripts>". The result is
            // the position of the "<", so page() goes on with the end tag as markup of its own.
            if (startsWithNoCase(i + 2, name) && endsTagName(i + 2 + name.size()))
                return i;
        }
        return n;
    }

    bool endsTagName(qsizetype i) const { return i >= n || isHtmlSpace(t.at(i)) || t.at(i) == u'/' || t.at(i) == u'>'; }

    // Where a preformatted element's content ends: at the end tag that closes it, elements of the
    // same name inside counted, comments passed over.
    qsizetype preformattedEnd(qsizetype from, QStringView name) const
    {
        // Starts at 1 for the element that is already open: in "a<pre>b</pre>c</pre>" the depth
        // goes to 2, 1 and 0, and the last end tag is the result.
        int depth = 1;
        for (qsizetype i = t.indexOf(u'<', from); i >= 0; i = t.indexOf(u'<', i + 1)) {
            if (QStringView(t).mid(i, 4) == u"<!--") {
                const qsizetype end = t.indexOf(QStringLiteral("-->"), i + 4);
                if (end < 0)
                    return n;
                // Leaves `i` on the ">" of the comment, so the next search starts right behind it.
                i = end + 2;
            } else if (at(i + 1, n) == u'/' && startsWithNoCase(i + 2, name) && endsTagName(i + 2 + name.size())) {
                if (--depth == 0)
                    return i;
            } else if (startsWithNoCase(i + 1, name) && endsTagName(i + 1 + name.size())) {
                ++depth;
            }
        }
        return n;
    }

    // Markup starting at the "<" at `i`; returns where the text goes on.
    qsizetype markup(qsizetype i)
    {
        const QStringView rest = QStringView(t).mid(i);
        // The order of these tests matters: comments and CDATA sections also begin with "<!" and
        // must be caught before the general case, which does not keep what it passes.
        if (rest.startsWith(u"<!--")) {
            const qsizetype end = t.indexOf(QStringLiteral("-->"), i + 4);
            // "<!-->" and "<!--->" are whole (empty) comments.
            const qsizetype close = rest.startsWith(u"<!-->") ? i + 5 : rest.startsWith(u"<!--->") ? i + 6 : end < 0 ? n : end + 3;
            return keep(i, close);
        }
        if (rest.startsWith(u"<![CDATA[")) {
            const qsizetype end = t.indexOf(QStringLiteral("]]>"), i);
            return keep(i, end < 0 ? n : end + 3);
        }
        // Declarations and end tags are passed over without being kept, so they remain in the
        // masked text.
        if (rest.startsWith(u"<!") || rest.startsWith(u"</")) {
            const qsizetype end = t.indexOf(u'>', i);
            return end < 0 ? n : end + 1;
        }
        if (rest.startsWith(u"<?")) {
            // An XML declaration is not PHP code; it is passed over and remains in the masked
            // text.
            if (startsWithNoCase(i + 2, u"xml")) {
                const qsizetype end = t.indexOf(QStringLiteral("?>"), i);
                return end < 0 ? n : end + 2;
            }
            const qsizetype end = php(i + 2, n);
            // php() stops on the "?>" or at the end of the text; the minimum covers the second
            // case, where there is nothing left to step over.
            return std::min(n, end + 2);
        }
        // A "<" without a letter behind it, as in "a < b", is plain text.
        if (!isAsciiLetter(at(i + 1, n)))
            return i + 1;
        return element(i);
    }

    // A start tag at `i` (and, for the elements whose content is kept or scanned, its content).
    qsizetype element(qsizetype i)
    {
        const qsizetype tagStart = i;
        // Remembered so that the values kept from this tag can be taken back if the whole element
        // becomes one part.
        const size_t partsBefore = spans.size();
        qsizetype j = i + 1;
        while (j < n && !isHtmlSpace(t.at(j)) && t.at(j) != u'/' && t.at(j) != u'>')
            ++j;
        const QString name = t.mid(i + 1, j - i - 1).toLower();
        QString type;
        bool hasType = false;
        // Attributes up to the tag's ">".
        while (j < n) {
            const QChar c = t.at(j);
            if (c == u'>') {
                ++j;
                break;
            }
            if (isHtmlSpace(c) || c == u'/') {
                ++j;
                continue;
            }
            // PHP code between attributes is scanned as PHP, since a ">" in it, as in "->", would
            // otherwise end the tag.
            if (c == u'<' && at(j + 1, n) == u'?') {
                j = std::min(n, php(j + 2, n) + 2);
                continue;
            }
            const qsizetype nameStart = j;
            // The first character is taken without a test, so even a stray "=" moves the scan on.
            ++j;
            while (j < n && !isHtmlSpace(t.at(j)) && t.at(j) != u'/' && t.at(j) != u'>' && t.at(j) != u'=')
                ++j;
            const QString attribute = t.mid(nameStart, j - nameStart).toLower();
            qsizetype k = j;
            while (k < n && isHtmlSpace(t.at(k)))
                ++k;
            if (k >= n || t.at(k) != u'=')
                continue;
            ++k;
            while (k < n && isHtmlSpace(t.at(k)))
                ++k;
            qsizetype valueEnd = k;
            if (k < n && (t.at(k) == u'"' || t.at(k) == u'\'')) {
                // A quoted value may hold ">" and line breaks. Left unclosed, it runs to the end
                // of the text.
                const qsizetype close = t.indexOf(t.at(k), k + 1);
                valueEnd = close < 0 ? n : close + 1;
            } else {
                while (valueEnd < n && !isHtmlSpace(t.at(valueEnd)) && t.at(valueEnd) != u'>')
                    ++valueEnd;
            }
            if (attribute == QLatin1String("type")) {
                hasType = true;
                type = t.mid(k, valueEnd - k).remove(u'"').remove(u'\'').trimmed().toLower();
            }
            // The quotes belong to the part. An unquoted value that is empty records nothing, as
            // keep() ignores empty spans.
            keep(k, valueEnd);
            j = valueEnd;
        }
        const qsizetype tagEnd = j;
        if (name == QLatin1String("script")) {
            const qsizetype end = rawTextEnd(tagEnd, u"script");
            // The empty entry lets `type=""` count as JavaScript.
            static const QStringList javaScript = {
                QString(),
                QStringLiteral("text/javascript"),
                QStringLiteral("application/javascript"),
                QStringLiteral("module"),
                QStringLiteral("text/ecmascript"),
                QStringLiteral("application/ecmascript"),
                QStringLiteral("application/x-javascript"),
                QStringLiteral("text/jscript"),
            };
            // The values kept from this tag have to be dropped before the element is kept: keep()
            // would otherwise see the last of them reach past `tagStart` and record nothing.
            if (hasType && !javaScript.contains(type)) {
                // Data or a template for the page's code, not code: the element is kept whole.
                spans.resize(partsBefore);
                const qsizetype close = t.indexOf(u'>', end);
                return keep(tagStart, close < 0 ? n : close + 1);
            }
            script(tagEnd, end);
            return end;
        }
        if (name == QLatin1String("style")) {
            const qsizetype end = rawTextEnd(tagEnd, u"style");
            style(tagEnd, end);
            return end;
        }
        // Tags inside these elements are text, so the first matching end tag closes them and no
        // nesting is counted.
        if (name == QLatin1String("textarea") || name == QLatin1String("xmp")) {
            const qsizetype end = rawTextEnd(tagEnd, name);
            keep(tagEnd, end);
            return end;
        }
        // This element has no end tag; all that follows is its content.
        if (name == QLatin1String("plaintext"))
            return keep(tagEnd, n);
        if (name == QLatin1String("pre") || name == QLatin1String("listing")) {
            const qsizetype end = preformattedEnd(tagEnd, name);
            keep(tagEnd, end);
            return end;
        }
        return tagEnd;
    }
};

QString standIn(qsizetype index)
{
    QString digits;
    // The loop runs at least once, so index 0 gets a digit too. Index 26 gives the digits 1 and
    // 10, that is 0xFDE1 and 0xFDEA.
    do {
        digits.prepend(QChar(char16_t(kDigit0 + index % 16)));
        index /= 16;
    } while (index > 0);
    return QChar(kOpen) + digits + QChar(kClose);
}
} // namespace

VerbatimParts::Kind VerbatimParts::kindOf(const QString& language)
{
    if (language == QLatin1String("script"))
        return Kind::Script;
    if (language == QLatin1String("style"))
        return Kind::Style;
    if (language == QLatin1String("php"))
        return Kind::Php;
    // Any other language, "html" among them, is scanned as a page.
    return Kind::Page;
}

VerbatimParts::VerbatimParts(const QString& text, Kind kind)
{
    PartFinder finder(text);
    switch (kind) {
    case Kind::Page:
        finder.page();
        break;
    case Kind::Script:
        finder.script(0, text.size());
        break;
    case Kind::Style:
        finder.style(0, text.size());
        break;
    case Kind::Php:
        // The code may close its block and go on as a page.
        finder.page(finder.php(0, text.size()));
        break;
    }
    m_masked.reserve(text.size());
    qsizetype copied = 0;
    auto copyUpTo = [&](qsizetype end) {
        for (qsizetype i = copied; i < end; ++i) {
            if (isMarkCharacter(text.at(i))) {
                m_masked += QStringView(text).mid(copied, i - copied);
                m_masked += standIn(m_parts.size());
                m_parts << text.mid(i, 1);
                copied = i + 1;
            }
        }
        m_masked += QStringView(text).mid(copied, end - copied);
        copied = end;
    };
    for (const Span& s : finder.spans) {
        copyUpTo(s.from);
        m_masked += standIn(m_parts.size());
        m_parts << text.mid(s.from, s.to - s.from);
        copied = s.to;
    }
    copyUpTo(text.size());
}

std::optional<QString> VerbatimParts::restored(const QString& text) const
{
    QString out;
    out.reserve(text.size() + (text.size() >> 2));
    std::vector<bool> seen(size_t(m_parts.size()), false);
    qsizetype copied = 0;
    for (qsizetype i = text.indexOf(QChar(kOpen)); i >= 0; i = text.indexOf(QChar(kOpen), copied)) {
        out += QStringView(text).mid(copied, i - copied);
        qsizetype index = 0;
        qsizetype j = i + 1;
        // Reverses standIn(): the digits 0xFDE1 and 0xFDEA give 1 * 16 + 10 = 26.
        for (; j < text.size() && text.at(j).unicode() >= kDigit0 && text.at(j).unicode() < kDigit0 + 16; ++j)
            index = index * 16 + (text.at(j).unicode() - kDigit0);
        if (j == i + 1 || j >= text.size() || text.at(j) != QChar(kClose) || index >= m_parts.size() || seen[size_t(index)])
            return std::nullopt;
        seen[size_t(index)] = true;
        out += m_parts.at(index);
        copied = j + 1;
    }
    out += QStringView(text).mid(copied);
    if (std::find(seen.begin(), seen.end(), false) != seen.end())
        return std::nullopt;
    return out;
}
