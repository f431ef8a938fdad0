/*
 * Turns captions, digit strings, numbers and times into the form shown in messages, and tells
 * which characters end a word. The functions are independent and keep no state. The longest,
 * formatStamp(), walks its pattern from left to right, copying quoted text and unknown characters
 * and replacing runs of pattern letters.
 */
#include "core/messages/DisplayTextRules.h"

#include <QLocale>
#include <cmath>

namespace frame {

QString cleanCaption(const QString& caption)
{
    QString s = caption;
    // Both marks go wherever they stand, not just at the ends: "&Save as..." gives "Save as".
    s.remove(QStringLiteral("..."));
    s.remove(QLatin1Char('&'));
    return s;
}

QString groupThousands(const QString& digits)
{
    QString out;
    int count = 0;
    for (int i = digits.size() - 1; i >= 0; --i) {
        out.prepend(digits.at(i));
        // The i > 0 test keeps a dot from leading the result: "123456" becomes "123.456", not
        // ".123.456".
        if (++count % 3 == 0 && i > 0)
            out.prepend(QLatin1Char('.'));
    }
    return out;
}

bool isWordSeparator(char c)
{
    // Where char is signed, bytes from 128 up are negative and would pass the test for 32 and
    // below; the cast keeps them from counting as separators.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 32)
        return true;
    switch (c) {
    case '(':
    case ')':
    case ',':
    case '.':
    case '/':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '?':
    case '\\':
        return true;
    default:
        return false;
    }
}

qint64 roundHalfEven(double v)
{
    // 2.5 gives 2 and 3.5 gives 4. The value must fit qint64, since the cast is undefined beyond
    // its range.
    return static_cast<qint64>(std::nearbyint(v)); // default rounding mode: to nearest, ties to even
}

QString formatStamp(const QString& pattern, const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    const QLocale loc;
    QString out;
    // Set while the last letter run was the hour, which turns a following m or mm into minutes:
    // "hh:mm" at 09:05 gives "09:05", while mm on its own gives the month.
    bool lastWasHour = false;
    int i = 0;
    const int n = pattern.size();
    auto run = [&](QChar c) {
        int k = i;
        while (k < n && pattern.at(k).toLower() == c)
            ++k;
        return k - i;
    };
    while (i < n) {
        const QChar c = pattern.at(i);
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = pattern.indexOf(c, i + 1);
            // Without a closing quote the rest of the pattern is copied, and i becomes n + 1,
            // which ends the loop.
            const int stop = end < 0 ? n : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // Tested before the letter runs, or each m in "am/pm" would be read as a month or minutes.
        if (pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        const int len = run(lc);
        if (lc == QLatin1Char('y')) {
            out += len <= 2 ? QString::number(d.year() % 100).rightJustified(2, QLatin1Char('0'))
                            : QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
        } else if (lc == QLatin1Char('m')) {
            if (lastWasHour && len <= 2)
                out += len == 2 ? QString::number(t.minute()).rightJustified(2, QLatin1Char('0')) : QString::number(t.minute());
            else if (len >= 4)
                out += loc.monthName(d.month());
            else if (len == 3)
                out += loc.monthName(d.month(), QLocale::ShortFormat);
            else
                out += len == 2 ? QString::number(d.month()).rightJustified(2, QLatin1Char('0')) : QString::number(d.month());
        } else if (lc == QLatin1Char('d')) {
            if (len >= 4)
                out += loc.dayName(d.dayOfWeek());
            else if (len == 3)
                out += loc.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += len == 2 ? QString::number(d.day()).rightJustified(2, QLatin1Char('0')) : QString::number(d.day());
        } else if (lc == QLatin1Char('h')) {
            out += len >= 2 ? QString::number(t.hour()).rightJustified(2, QLatin1Char('0')) : QString::number(t.hour());
        } else if (lc == QLatin1Char('n')) {
            out += len >= 2 ? QString::number(t.minute()).rightJustified(2, QLatin1Char('0')) : QString::number(t.minute());
        } else if (lc == QLatin1Char('s')) {
            out += len >= 2 ? QString::number(t.second()).rightJustified(2, QLatin1Char('0')) : QString::number(t.second());
        } else if (lc == QLatin1Char('z')) {
            out += len >= 3 ? QString::number(t.msec()).rightJustified(3, QLatin1Char('0')) : QString::number(t.msec());
        } else {
            // Literals leave lastWasHour alone, so the colon in "hh:mm" does not part the minutes
            // from the hour.
            out += c;
            i += 1;
            continue;
        }
        lastWasHour = (lc == QLatin1Char('h'));
        i += len;
    }
    return out;
}

} // namespace frame
