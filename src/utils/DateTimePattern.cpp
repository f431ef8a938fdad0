/*
 * Writes a date and time by a pattern in one walk from left to right. Quoted text and the am/pm
 * mark are taken first; then runOf measures the run of one letter, and its length picks the form
 * of the value. Separators and the names of months and days come from the default locale. The
 * state carried along is whether the last field was an hour, which tells minutes from months.
 */
#include "utils/DateTimePattern.h"

#include <QLocale>

namespace {
QString dateSeparator(const QLocale& loc)
{
    for (QChar c : loc.dateFormat(QLocale::ShortFormat))
        if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-'))
            return QString(c);
    return QStringLiteral(".");
}

// The first character of the short time format that is no letter, quote or blank: "HH:mm" gives
// ":".
QString timeSeparator(const QLocale& loc)
{
    for (QChar c : loc.timeFormat(QLocale::ShortFormat))
        if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace())
            return QString(c);
    return QStringLiteral(":");
}

// `c` must be lower case already, as only the pattern's side is lowered here. The count is at
// least 1 when `c` comes from position i.
qsizetype runOf(const QString& p, qsizetype i, QChar c)
{
    qsizetype n = 0;
    while (i + n < p.size() && p.at(i + n).toLower() == c)
        ++n;
    return n;
}
} // namespace

QString formatDateTimePattern(const QString& pattern, const QDateTime& when)
{
    const QLocale loc;
    const QDate d = when.date();
    const QTime t = when.time();
    // Searched for before the walk, since the mark may stand behind the hour it changes.
    const bool twelve = pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    while (i < pattern.size()) {
        const QChar raw = pattern.at(i);
        const QChar c = raw.toLower();
        if (raw == QLatin1Char('"') || raw == QLatin1Char('\'')) {
            // An unclosed quote copies the rest of the pattern. With 'at' at position 0 the
            // closing quote is at 3, so two characters are copied and the walk goes on at 4.
            const qsizetype close = pattern.indexOf(raw, i + 1);
            out += pattern.mid(i + 1, close < 0 ? -1 : close - i - 1);
            i = close < 0 ? pattern.size() : close + 1;
            continue;
        }
        if (c == QLatin1Char('a') && pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        const qsizetype n = runOf(pattern, i, c);
        if (c == QLatin1Char('y')) {
            out += n <= 2 ? two(d.year() % 100) : QString::number(d.year());
        } else if (c == QLatin1Char('m') && afterHour && n <= 2) {
            // In "hh:mm dd/mm" the first "mm" is minutes and clears the flag, so the second is the
            // month. Three or more letters after an hour still give a month name.
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
        } else if (c == QLatin1Char('m')) {
            if (n == 1)
                out += QString::number(d.month());
            else if (n == 2)
                out += two(d.month());
            else if (n == 3)
                out += loc.monthName(d.month(), QLocale::ShortFormat);
            else
                out += loc.monthName(d.month(), QLocale::LongFormat);
        } else if (c == QLatin1Char('d')) {
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += two(d.day());
            else if (n == 3)
                out += loc.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += loc.dayName(d.dayOfWeek(), QLocale::LongFormat);
        } else if (c == QLatin1Char('h')) {
            int h = t.hour();
            // 0 and 12 both show as 12, and 13 as 1.
            if (twelve)
                h = h % 12 == 0 ? 12 : h % 12;
            out += n == 1 ? QString::number(h) : two(h);
        } else if (c == QLatin1Char('n')) {
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
        } else if (c == QLatin1Char('s')) {
            out += n == 1 ? QString::number(t.second()) : two(t.second());
        } else if (c == QLatin1Char('z')) {
            // 7 milliseconds give "007" for "zzz" but "7" for "z" or "zz".
            out += n >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
        } else if (raw == QLatin1Char('/')) {
            out += dateSeparator(loc);
        } else if (raw == QLatin1Char(':')) {
            out += timeSeparator(loc);
        } else {
            // Other characters are copied without touching `afterHour`, so "hh.mm" still reads as
            // hour and minutes.
            out += raw;
            i += 1;
            continue;
        }
        if (c.isLetter())
            afterHour = c == QLatin1Char('h');
        // A field letter uses up its whole run, so "dddd" writes one name; "/" and ":" advance by
        // one, so "::" writes two separators.
        i += (c.isLetter() ? (c == QLatin1Char('y') || c == QLatin1Char('m') || c == QLatin1Char('d') || c == QLatin1Char('h')
                                      || c == QLatin1Char('n') || c == QLatin1Char('s') || c == QLatin1Char('z')
                                  ? n
                                  : 1)
                           : 1);
    }
    return out;
}
