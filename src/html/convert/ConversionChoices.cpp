/*
 * Turns what the conversion window's controls hold into input for the converters. The option
 * string starts as thirteen ones; fixed positions are then cleared or given a digit, so the
 * position alone carries the meaning. The name and title helpers work only from their arguments
 * and keep no state.
 */
#include "html/convert/ConversionChoices.h"

#include <QFileInfo>

#include "utils/TextSearch.h"

namespace {
QChar firstOr0(const QString& field)
{
    return field.isEmpty() ? QLatin1Char('0') : field.at(0);
}
} // namespace

QString HtmlToTextChoices::optionString() const
{
    QString o = QStringLiteral("1111111111111");
    // Positions count from 1, so position 12 clears o[11], while the digits below are written by
    // index from 0: o[8] is position 9.
    const auto off = [&o](int position, bool keep) {
        if (keep)
            o[position - 1] = QLatin1Char('0');
    };
    off(1, keepScripts);
    off(2, keepPhp);
    off(3, keepComments);
    off(4, keepLineBreaks);
    off(5, keepDoubleBlanks);
    off(6, keepHead);
    off(7, !headings);
    off(8, !headingBreaks);
    o[8] = headingCase == CapitalFirst ? QLatin1Char('2') : headingCase == Capitals ? QLatin1Char('3') : QLatin1Char('1');
    o[9] = firstOr0(breaksBefore);
    o[10] = firstOr0(breaksAfter);
    off(12, !title);
    o[12] = firstOr0(breaksAfterTitle);
    return o;
}

QStringList conversion::linesOf(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        lines << text.mid(start, end - start);
        // The LF of a CR LF pair is skipped with its CR, so the pair ends one line, not two.
        if (end + 1 < n && text.at(end) == QLatin1Char('\r') && text.at(end + 1) == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    return lines;
}

QString conversion::targetName(const QString& source, const QString& extension)
{
    const qsizetype dot = source.lastIndexOf(QLatin1Char('.'));
    const qsizetype folder = source.lastIndexOf(QLatin1Char('/'));
    // In "/a.b/c" the last dot (index 2) lies before the last slash (index 4): it belongs to the
    // folder, and the extension is appended.
    if (dot <= folder)
        return source + extension;
    return source.left(dot) + extension;
}

QStringList conversion::targetNames(const QStringList& sources, const QString& extension)
{
    QStringList targets;
    for (const QString& s : sources)
        targets << targetName(s, extension);
    return targets;
}

QString conversion::titleOfFile(const QString& fileName, bool nameOnly, bool capitals)
{
    QString title = fileName;
    if (nameOnly) {
        title = QFileInfo(fileName).fileName();
        title = title.left(title.indexOf(QLatin1Char('.')) < 0 ? title.size() : title.indexOf(QLatin1Char('.')));
    }
    return capitals ? capitalizeWords(title) : title;
}

QString conversion::titleOfText(const QString& text, int count, bool toControl)
{
    // A negative count is taken as 0.
    QString title = text.left(std::max(count, 0));
    if (toControl) {
        // Without a control character the search ends at end(), and truncate keeps the whole
        // title.
        const auto control = std::find_if(title.begin(), title.end(), [](QChar c) { return c.unicode() < 32; });
        title.truncate(control - title.begin());
        return title.isEmpty() ? QStringLiteral(" ") : title;
    }
    title.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : title)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return title;
}
