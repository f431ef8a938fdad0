#include "html/emmet/EmmetInsertion.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "html/emmet/EmmetEngine.h"

namespace EmmetInsertion {

namespace {
bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

// The quote of the same kind that closes the one at `at` (after it) or opens the one at `at`
// (before it); quotes escaped by a backslash are characters of the value. -1 without one.
int partnerQuote(const QString& line, int at, bool forwards)
{
    const QChar quote = line.at(at);
    for (int i = forwards ? at + 1 : at - 1; i >= 0 && i < line.size(); i += forwards ? 1 : -1)
        if (line.at(i) == quote && !EmmetEngine::isEscaped(line, i))
            return i;
    return -1;
}

// From the closing character before `end` back to its partner; -1 without one. Quotes inside
// attribute brackets and escaped braces of a text are skipped.
int openerBefore(const QString& line, int end)
{
    const QChar closing = line.at(end - 1);
    const QChar opening = closing == QLatin1Char(']') ? QLatin1Char('[') : QLatin1Char('{');
    int depth = 0;
    for (int i = end - 1; i >= 0; --i) {
        const QChar c = line.at(i);
        if (opening == QLatin1Char('{') && EmmetEngine::isEscaped(line, i))
            continue;
        if (opening == QLatin1Char('[') && EmmetEngine::isQuote(line, i)) {
            const int quote = partnerQuote(line, i, false);
            if (quote < 0)
                return -1;
            i = quote;
            continue;
        }
        if (c == closing)
            ++depth;
        else if (c == opening && --depth == 0)
            return i;
    }
    return -1;
}

// Past the bracket, brace or quote at `at`; -1 when it does not close.
int closerAfter(const QString& line, int at)
{
    const QChar c = line.at(at);
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
        const int close = partnerQuote(line, at, true);
        return close < 0 ? -1 : close + 1;
    }
    const QChar closing = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('}');
    int depth = 0;
    for (int i = at; i < line.size(); ++i) {
        const QChar d = line.at(i);
        if (c == QLatin1Char('{') && d == QLatin1Char('\\')) {
            ++i;
        } else if (c == QLatin1Char('[') && EmmetEngine::isQuote(line, i)) {
            const int close = partnerQuote(line, i, true);
            if (close < 0)
                return -1;
            i = close;
        } else if (d == c) {
            ++depth;
        } else if (d == closing && --depth == 0) {
            return i + 1;
        }
    }
    return -1;
}

// The characters of the text outside its attribute brackets, text braces and quotes, up to the
// first of those that never closes (`closed` then false).
QString outsideEnclosedParts(const QString& text, bool& closed)
{
    QString out;
    closed = true;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('[') || c == QLatin1Char('{') || EmmetEngine::isQuote(text, i)) {
            const int after = closerAfter(text, i);
            if (after < 0) {
                closed = false;
                break;
            }
            i = after - 1;
        } else {
            out += c;
        }
    }
    return out;
}
} // namespace

bool isBalanced(const QString& text)
{
    bool closed = true;
    int groups = 0;
    for (QChar c : outsideEnclosedParts(text, closed)) {
        if (c == QLatin1Char(']') || c == QLatin1Char('}'))
            return false;
        if (c == QLatin1Char('('))
            ++groups;
        else if (c == QLatin1Char(')') && --groups < 0)
            return false;
    }
    return closed && groups == 0;
}

bool hasLooseBlank(const QString& text)
{
    bool closed = true;
    for (QChar c : outsideEnclosedParts(text, closed))
        if (isBlank(c))
            return true;
    return false;
}

int unclosedOpenerBefore(const QString& line, int start)
{
    for (int i = 0; i < start; ++i) {
        const QChar c = line.at(i);
        if ((c != QLatin1Char('[') && c != QLatin1Char('{')) || EmmetEngine::isEscaped(line, i))
            continue;
        const int after = closerAfter(line, i);
        if (after >= 0) {
            i = after - 1;
            continue;
        }
        int runStart = i;
        while (runStart > 0 && !isBlank(line.at(runStart - 1)))
            --runStart;
        return runStart;
    }
    return -1;
}

Span abbreviationAt(const QString& line, int column)
{
    const int caret = qBound(0, column, int(line.size()));
    // Forwards from the caret to the end of the run it stands in.
    int end = caret;
    while (end < line.size() && !isBlank(line.at(end))) {
        const QChar c = line.at(end);
        const int after = (c == QLatin1Char('[') || c == QLatin1Char('{')) ? closerAfter(line, end) : -1;
        end = after > 0 ? after : end + 1;
    }
    // Backwards to its start, over bracketed and braced parts whole.
    int start = end;
    bool balanced = true;
    while (start > 0 && !isBlank(line.at(start - 1))) {
        const QChar c = line.at(start - 1);
        if ((c == QLatin1Char(']') || c == QLatin1Char('}')) && !EmmetEngine::isEscaped(line, start - 1)) {
            const int opener = openerBefore(line, start);
            if (opener < 0) {
                balanced = false;
                --start;
                continue;
            }
            start = opener;
        } else {
            --start;
        }
    }
    if (end - start == 0)
        return {start, 0, true};
    return {start, end - start, balanced && isBalanced(line.mid(start, end - start))};
}

namespace {
bool opensTag(const QString& text, qsizetype at)
{
    if (text.at(at) != QLatin1Char('<') || at + 1 >= text.size())
        return false;
    const QChar next = text.at(at + 1);
    return next.isLetter() || next == QLatin1Char('/') || next == QLatin1Char('!') || next == QLatin1Char('?');
}

// Calls `tag(from, to)` for each tag written out in text[start, end), outside the attribute
// brackets, text braces and quotes; a tag without its ">" runs to `end`.
template <typename F> void forEachTag(const QString& text, int start, int end, F&& tag)
{
    for (int i = start; i < end; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('[') || c == QLatin1Char('{') || EmmetEngine::isQuote(text, i)) {
            const int after = closerAfter(text.left(end), i);
            if (after > 0) {
                i = after - 1;
                continue;
            }
        }
        if (!opensTag(text, i))
            continue;
        const qsizetype close = text.indexOf(QLatin1Char('>'), i + 1);
        const int to = close < 0 || close >= end ? end : int(close) + 1;
        tag(i, to);
        i = to - 1;
    }
}
} // namespace

Span betweenTags(const QString& line, const Span& span, int column)
{
    const int end = span.start + span.length;
    const int caret = qBound(span.start, column, end);
    int from = span.start;
    int to = end;
    bool inTag = false;
    forEachTag(line, span.start, end, [&](int tagStart, int tagEnd) {
        if (caret > tagStart && caret < tagEnd)
            inTag = true;
        else if (tagEnd <= caret)
            from = qMax(from, tagEnd);
        else
            to = qMin(to, tagStart);
    });
    if (inTag || to <= from)
        return {caret, 0, true};
    return {from, to - from, isBalanced(line.mid(from, to - from))};
}

bool insideTag(const QString& line, int column)
{
    const int caret = qBound(0, column, int(line.size()));
    int open = -1;
    for (int i = 0; i < caret; ++i) {
        if (open < 0 && opensTag(line, i)) {
            open = i;
        } else if (open >= 0 && (line.at(i) == QLatin1Char('"') || line.at(i) == QLatin1Char('\''))) {
            // A quoted attribute value may hold a ">".
            const qsizetype close = line.indexOf(line.at(i), i + 1);
            if (close < 0 || close >= caret)
                return true;
            i = int(close);
        } else if (open >= 0 && line.at(i) == QLatin1Char('>')) {
            open = -1;
        }
    }
    return open >= 0;
}

bool hasMarkup(const QString& text)
{
    bool found = false;
    forEachTag(text, 0, int(text.size()), [&found](int, int) { found = true; });
    return found;
}

bool isHtmlElementName(const QString& name)
{
    static const QSet<QString> names = [] {
        const QString all = QStringLiteral(
            "a abbr acronym address applet area article aside audio b base basefont bdi bdo bgsound big blink blockquote body br "
            "button canvas caption center cite code col colgroup data datalist dd del details dfn dialog dir div dl dt em embed "
            "fieldset figcaption figure font footer form frame frameset h1 h2 h3 h4 h5 h6 head header hgroup hr html i iframe img "
            "input ins isindex kbd keygen label legend li link main map mark marquee math menu menuitem meta meter nav nobr noembed "
            "noframes noscript object ol optgroup option output p param picture plaintext pre progress q rb rp rt rtc ruby s samp "
            "script search section select slot small source span strike strong style sub summary sup svg table tbody td template "
            "textarea tfoot th thead time title tr track tt u ul var video wbr xmp");
        const QStringList list = all.split(QLatin1Char(' '));
        return QSet<QString>(list.begin(), list.end());
    }();
    return names.contains(name.toLower());
}

QString leadingBlanks(const QString& line)
{
    int n = 0;
    while (n < line.size() && (line.at(n) == QLatin1Char('\t') || line.at(n) == QLatin1Char(' ')))
        ++n;
    return line.left(n);
}

bool isBlankLine(const QString& line)
{
    for (QChar c : line)
        if (c != QLatin1Char('\t') && c != QLatin1Char(' '))
            return false;
    return true;
}

Insert prepare(const QString& expansion, const QString& lineEnd, const QString& lineIndent, const QString& indentUnit)
{
    // Line by line: the first stands at the caret, after the line's own indentation; every
    // later one that holds anything starts where the first one's line does, then goes in by
    // its level of nesting.
    QStringList lines = expansion.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString& line = lines[i];
        qsizetype levels = 0;
        while (levels < line.size() && line.at(levels) == QLatin1Char('\t'))
            ++levels;
        line.remove(0, levels);
        if (i > 0 && !line.isEmpty())
            line.prepend(lineIndent + indentUnit.repeated(levels));
    }
    QString t = lines.join(QStringLiteral("\r\n"));
    // The editor has no tab-stop mode: a stop keeps its text and marks a caret place.
    static const QRegularExpression stop(QStringLiteral("\\$\\{[0-9]+(?::([^}]*))?\\}"));
    t.replace(stop, QStringLiteral("|\\1"));
    if (lineEnd != QLatin1String("\r\n"))
        t.replace(QStringLiteral("\r\n"), lineEnd);
    const qsizetype first = t.indexOf(QLatin1Char('|'));
    t.remove(QLatin1Char('|'));
    t.replace(kTextBar, QLatin1Char('|'));
    Insert r;
    r.caretBack = first < 0 ? 0 : int(t.size() - first);
    r.text = t;
    return r;
}

} // namespace EmmetInsertion
