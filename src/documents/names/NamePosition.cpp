/*
 * Splits names that carry a place after a "#" and finds that place in a text. split separates the
 * file from the anchor; parseLineColumn reads an anchor as numbers, while findLine and
 * findLineStart look for a line by its content. Both searches run on scanLines, which holds the
 * line-break rules and the 1-based count. Nothing is kept between calls, and the file system is
 * asked only through the ExistsFn passed in; an empty one skips those checks.
 */
#include "documents/names/NamePosition.h"

#include <QStringView>
#include <algorithm>

namespace NamePosition {

QString trimControls(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a].unicode() <= 32)
        ++a;
    while (b > a && s[b - 1].unicode() <= 32)
        --b;
    return s.mid(a, b - a);
}

Split split(const QString& name, const ExistsFn& exists)
{
    Split r;
    r.file = name;
    const qsizetype first = name.indexOf(QLatin1Char('#'));
    // An existing file wins over an anchor, so a file really called "a#1.txt" stays whole. The
    // first "#" only decides whether there is an anchor; the cut is made at the last one: "a#b#3"
    // gives "a#b" and "3".
    if (first < 0 || first == name.size() - 1 || (exists && exists(name)))
        return r;
    const qsizetype last = name.lastIndexOf(QLatin1Char('#'));
    r.file = name.left(last);
    r.anchor = name.mid(last + 1);
    r.hasAnchor = true;
    return r;
}

bool looksLikeFileName(const QString& text, const ExistsFn& exists)
{
    const QString name = trimControls(text);
    if (name.isEmpty() || name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
        return false;
    if (name.startsWith(QLatin1Char('#')) || (exists && exists(name)))
        return true;
    const QString file = split(name, exists).file;
    if (exists && exists(file))
        return true;
    // The extension: letters and digits after the last dot of the last part, up to ten of them.
    const QString last = file.mid(std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\'))) + 1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    const QStringView extension = QStringView(last).mid(dot + 1);
    // Without a dot, dot + 1 is 0 and the whole name would pass for an extension, so dot < 0 has
    // to be refused here.
    if (dot < 0 || extension.isEmpty() || extension.size() > 10)
        return false;
    return std::all_of(extension.begin(), extension.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool parseLineColumn(const QString& anchor, int& line, int& column)
{
    const QString a = anchor.trimmed();
    const qsizetype semi = a.indexOf(QLatin1Char(';'));
    bool ok = false;
    line = (semi < 0 ? a : a.left(semi)).trimmed().toInt(&ok);
    if (!ok)
        return false;
    column = -1;
    if (semi >= 0) {
        column = a.mid(semi + 1).trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

namespace {
template <typename Pred> int scanLines(const QString& text, Pred pred)
{
    int lineNo = 1;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // start may equal n, so the empty line after a final break counts too: "a\n" has two lines,
    // and an empty text has one.
    while (start <= n) {
        qsizetype end = start;
        while (end < n && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        if (pred(QStringView(text).mid(start, end - start)))
            return lineNo;
        if (end >= n)
            break;
        // CR LF is skipped as one break; a lone CR or LF also ends a line.
        start = end + ((text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n')) ? 2 : 1);
        ++lineNo;
    }
    return -1;
}
} // namespace

int findLine(const QString& text, const QString& wanted, bool trimmed)
{
    if (!trimmed)
        return scanLines(text, [&](QStringView l) { return l == wanted; });
    const QString w = trimControls(wanted);
    return scanLines(text, [&](QStringView l) { return trimControls(l.toString()) == w; });
}

int findLineStart(const QString& text, const QString& start)
{
    const QString w = trimControls(start);
    return scanLines(text, [&](QStringView l) { return trimControls(l.toString()).startsWith(w); });
}

} // namespace NamePosition
