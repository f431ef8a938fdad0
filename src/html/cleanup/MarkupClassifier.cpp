/*
 * Gives each character of a text a class byte. The constructor sends a page through scanMarkup,
 * which jumps from one "<" to the next and hands tags to scanTag and PHP blocks to scanCode;
 * scanTag in turn calls scanCode for scripts and style sheets. scanTag and scanCode return the
 * position where the walk goes on. They all write to m_classes through mark, where a later mark
 * replaces an earlier one, so the order of marks matters.
 */
#include "html/cleanup/MarkupClassifier.h"

#include <algorithm>

namespace {
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char(':') || c == QLatin1Char('_');
}
} // namespace

// All bytes start as plain page text, so the scanners mark only what differs. The text is held by
// reference and has to stay alive and unchanged during the scan; kind and context read only the
// bytes.
MarkupClassifier::MarkupClassifier(const QString& text, Context code) : m_text(text), m_classes(size_t(text.size()), classOf(Text, Markup))
{
    if (code == Markup)
        scanMarkup(0, text.size());
    else
        scanCode(0, code, QLatin1String());
}

// The range is half open: `to` is the first character left alone.
void MarkupClassifier::mark(qsizetype from, qsizetype to, Kind kind, Context context)
{
    std::fill(m_classes.begin() + from, m_classes.begin() + to, classOf(kind, context));
}

void MarkupClassifier::scanMarkup(qsizetype from, qsizetype to)
{
    const QStringView text(m_text);
    qsizetype i = from;
    while (i < to) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), i);
        if (lt < 0 || lt >= to)
            return;
        i = lt;
        const QStringView rest = text.mid(i);
        if (rest.startsWith(u"<!--")) {
            // Once a search for "-->" fails, every later unclosed "<!--" would repeat it.
            const qsizetype end = m_noCommentEndFrom >= 0 && i + 4 >= m_noCommentEndFrom ? -1 : text.indexOf(QLatin1String("-->"), i + 4);
            if (end < 0) {
                if (m_noCommentEndFrom < 0)
                    m_noCommentEndFrom = i + 4;
                // Only the four characters of the opener are skipped, so tags after an unclosed
                // comment are still classified.
                i += 4;
                continue;
            }
            mark(i, end + 3, Comment, Markup);
            i = end + 3;
        } else if (rest.startsWith(u"<?")) {
            // The opener counts as a tag name: five characters for "<?php", two for any other
            // "<?". Without a "?>" the code runs to the end of the text.
            const qsizetype start = rest.startsWith(u"<?php", Qt::CaseInsensitive) ? i + 5 : i + 2;
            mark(i, start, TagName, Php);
            i = scanCode(start, Php, QLatin1String("?>"));
        } else {
            i = scanTag(i);
        }
    }
}

// A tag from its "<": name, attributes with their quoted values, ">". The content of script,
// style and pre blocks is scanned here too.
qsizetype MarkupClassifier::scanTag(qsizetype at)
{
    const qsizetype n = m_text.size();
    qsizetype i = at + 1;
    const bool closing = i < n && m_text.at(i) == QLatin1Char('/');
    if (closing)
        ++i;
    const qsizetype nameStart = i;
    while (i < n && isNameChar(m_text.at(i)))
        ++i;
    // A name has to start with a letter, so the "<" in "a < 3" stays text. Returning at + 1 moves
    // the walk on by one character.
    if (i == nameStart || !m_text.at(nameStart).isLetter())
        return at + 1;
    const QStringView name = QStringView(m_text).mid(nameStart, i - nameStart);
    // Find the closing ">" past quoted values; a tag that never closes is text.
    qsizetype j = i;
    // A null quote means outside a value. Inside one, "<" and ">" are ignored, so a title of "x >
    // y" doesn't end the tag.
    QChar quote;
    std::vector<std::pair<qsizetype, qsizetype>>& values = m_values;
    values.clear();
    qsizetype valueStart = -1;
    for (; j < n; ++j) {
        const QChar c = m_text.at(j);
        if (!quote.isNull()) {
            if (c == quote) {
                values.emplace_back(valueStart, j + 1);
                quote = QChar();
            }
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            valueStart = j;
        } else if (c == QLatin1Char('>')) {
            break;
        } else if (c == QLatin1Char('<')) {
            return at + 1; // a new tag starts: this one was never closed
        }
    }
    // A quote left open also ends up here. Nothing has been marked yet, so the rejected tag leaves
    // no trace.
    if (j >= n)
        return at + 1;
    // Attribute names, blanks and unquoted values keep the class Text; only the name, the quoted
    // values with their quotes, and the ">" are marked.
    mark(at, i, TagName, Markup);
    for (const auto& [from, to] : values)
        mark(from, to, Protected, Markup);
    mark(j, j + 1, TagName, Markup);
    qsizetype next = j + 1;
    if (closing || (j > 0 && m_text.at(j - 1) == QLatin1Char('/')))
        return next;
    // The end tag is given without its ">", so blanks before the ">" don't matter. scanCode stops
    // at its "<", and scanMarkup then reads it as an ordinary tag.
    if (name.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0)
        return scanCode(next, Script, QLatin1String("</script"));
    if (name.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
        return scanCode(next, StyleSheet, QLatin1String("</style"));
    if (name.compare(QLatin1String("pre"), Qt::CaseInsensitive) == 0) {
        const qsizetype end = m_text.indexOf(QLatin1String("</pre"), next, Qt::CaseInsensitive);
        const qsizetype stop = end < 0 ? n : end;
        // The block is marked in one stretch, so tags and comments inside it get no class of their
        // own.
        mark(next, stop, Protected, Markup);
        return stop;
    }
    return next;
}

// Code up to `endTag` (not included): comments and string literals of the language.
qsizetype MarkupClassifier::scanCode(qsizetype from, Context context, QLatin1String endTag)
{
    const qsizetype n = m_text.size();
    const qsizetype endAt = endTag.isEmpty() ? -1 : m_text.indexOf(endTag, from, Qt::CaseInsensitive);
    const qsizetype stop = endAt < 0 ? n : endAt;
    const QStringView text(m_text);
    // Style sheets have no line comments; a double slash in an unquoted url() must stay text.
    const bool lineComments = context != StyleSheet;
    // Where a comment opened at `at` ends: only an end before the block's end closes it, and
    // searching no further keeps unclosed openers from scanning the rest of the page each.
    auto closedAt = [&](qsizetype at, QStringView closer) {
        // The search starts behind the two-character opener, so the star of the opener can't also
        // serve as part of the closer.
        const qsizetype found = text.mid(at + 2, stop - at - 2).indexOf(closer);
        return found < 0 ? qsizetype(-1) : at + 2 + found;
    };
    qsizetype i = from;
    // The whole block gets its context first; comments and strings are then marked over it.
    mark(from, stop, Text, context);
    while (i < stop) {
        const QChar c = m_text.at(i);
        const QStringView rest = text.mid(i, stop - i);
        if (rest.startsWith(u"/*")) {
            const qsizetype end = closedAt(i, u"*/");
            if (end < 0) {
                i += 2;
                continue;
            }
            mark(i, end + 2, Comment, context);
            i = end + 2;
        } else if (rest.startsWith(u"(*")) {
            const qsizetype end = closedAt(i, u"*)");
            if (end < 0) {
                i += 2;
                continue;
            }
            mark(i, end + 2, ParenComment, context);
            i = end + 2;
        } else if (lineComments && (rest.startsWith(u"//") || (context == Php && c == QLatin1Char('#')))) {
            qsizetype end = i;
            // The line break is left out of the comment and stays Text.
            while (end < stop && m_text.at(end) != QLatin1Char('\r') && m_text.at(end) != QLatin1Char('\n'))
                ++end;
            mark(i, end, Comment, context);
            i = end;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || (context == Script && c == QLatin1Char('`'))) {
            // Strings are skipped whole, so a double slash inside one never opens a comment. A
            // backslash steps over the next character: in "a\"b" the inner quote is passed and all
            // six characters are marked. Only a backtick string may run past a bare line break.
            qsizetype end = i + 1;
            while (end < stop && m_text.at(end) != c) {
                if (m_text.at(end) == QLatin1Char('\\'))
                    ++end;
                else if (c != QLatin1Char('`') && (m_text.at(end) == QLatin1Char('\n') || m_text.at(end) == QLatin1Char('\r')))
                    break;
                ++end;
            }
            // A backslash just before the block's end can push `end` beyond `stop`, hence the
            // bounds test first. For an unclosed string only the quote is skipped, and what
            // follows is scanned as code.
            if (end < stop && m_text.at(end) == c) {
                mark(i, end + 1, Protected, context);
                i = end + 1;
            } else {
                ++i;
            }
        } else {
            ++i;
        }
    }
    return stop;
}
