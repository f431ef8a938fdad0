/*
 * Builds the texts the frame shows: questions, failure reports, name checks, report headers and
 * help addresses, along with the formatting of captions, numbers and times. Fixed wording comes
 * from nrv::texts() by number, and the functions add the caller's details around it or through
 * fillPlaces(). No function here shows anything or keeps a result; an empty return from
 * requiredNameMessage() means the name is accepted, and one from helpSearchAddress() means there
 * is no address.
 */
#include "core/messages/FrameText.h"

#include <QLocale>
#include <QStringList>
#include <QUrl>
#include <cmath>

#include "core/TextTables.h"
#include "utils/TextPlaces.h"

namespace frame {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString cleanCaption(const QString& caption)
{
    QString s = caption;
    // Only three plain dots are matched; a single ellipsis character stays in the caption.
    s.remove(QStringLiteral("..."));
    s.remove(QLatin1Char('&'));
    return s;
}

QString groupThousands(const QString& digits)
{
    QString out;
    int count = 0;
    // Works from the right, since groups are counted from the last digit: "1234" gets its dot
    // after 4, 3 and 2 and becomes "1.234". The input should be bare digits, as a sign would be
    // counted like one.
    for (int i = digits.size() - 1; i >= 0; --i) {
        out.prepend(digits.at(i));
        if (++count % 3 == 0 && i > 0)
            out.prepend(QLatin1Char('.'));
    }
    return out;
}

bool isWordSeparator(char c)
{
    // Compared as unsigned, so that bytes above 127 do not turn negative and pass as control
    // characters.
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
    // 0.5 gives 0, 1.5 gives 2 and -2.5 gives -2; a value outside qint64 must not be passed.
    return static_cast<qint64>(std::nearbyint(v)); // default rounding mode: to nearest, ties to even
}

QString formatStamp(const QString& pattern, const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    const QLocale loc;
    QString out;
    bool lastWasHour = false;
    int i = 0;
    const int n = pattern.size();
    // Length of the run of one letter from i on, in either case, so "YYYY" and "yyyy" read alike.
    // Called with the letter found at i, it returns at least 1 and the loop moves on.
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
            // An unclosed quote takes in the rest of the pattern.
            const int stop = end < 0 ? n : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            // Only the mark is added; hours are still written on the 24-hour count, so 15:00 with
            // "h am/pm" gives "15 pm".
            out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        const int len = run(lc);
        if (lc == QLatin1Char('y')) {
            // For 2024, y and yy give "24", while yyy and longer give "2024".
            out += len <= 2 ? QString::number(d.year() % 100).rightJustified(2, QLatin1Char('0'))
                            : QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
        } else if (lc == QLatin1Char('m')) {
            // Only one or two m's after an hour mean minutes; mmm and mmmm are month names even
            // there.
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
            // 7 milliseconds give "7" for z or zz and "007" for zzz.
            out += len >= 3 ? QString::number(t.msec()).rightJustified(3, QLatin1Char('0')) : QString::number(t.msec());
        } else {
            out += c;
            i += 1;
            continue;
        }
        // Any other letter run ends the hour's hold on m: in "hh:nn mm" the mm is the month.
        lastWasHour = (lc == QLatin1Char('h'));
        i += len;
    }
    return out;
}

QString confirmQuestion(const QString& text, int mode, const QString& quote)
{
    // An empty text would leave a bare pair of quotes, so it falls through to the standard
    // question alone. Mode 0 returns the text as it is, even when empty, and other modes ignore
    // it.
    if (mode == 1 && !text.isEmpty())
        return quote + text + quote + kCrLf + kCrLf + nrv::texts().message(90);
    if (mode == 0)
        return text;
    return nrv::texts().message(90);
}

QString errorReportText(const QString& detail)
{
    if (detail.isEmpty())
        return nrv::texts().message(2);
    return nrv::texts().message(2) + kCrLf + QStringLiteral("(\"") + detail + QStringLiteral("\")");
}

QString operationFailedText(const QString& caption, const QString& detail)
{
    // The caption is cleaned first, so "&Print..." shows as "(Print)".
    QString text = nrv::texts().message(2) + QStringLiteral(" (") + cleanCaption(caption) + QLatin1Char(')');
    if (!detail.isEmpty())
        text += kCrLf + detail;
    return text;
}

QString requiredNameMessage(const QString& value, const QString& fieldCaption, int level)
{
    QString caption = fieldCaption;
    // Field labels often end in a colon, which would look odd in the message; only one is taken
    // off.
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    if (value.isEmpty())
        return nrv::texts().message(105) + kCrLf + caption;
    static const QString kUnsafe = QStringLiteral("<>/\\:*?\"|");
    // The levels build on each other: below 2 only an empty value is refused, 2 also refuses
    // blanks, and 3 also refuses the characters in kUnsafe. So "a b" passes at level 1 and fails
    // at 2, while "a?b" fails only from 3 on.
    bool bad = level >= 2 && value.contains(QLatin1Char(' '));
    if (!bad && level >= 3) {
        for (QChar c : value)
            if (kUnsafe.contains(c)) {
                bad = true;
                break;
            }
    }
    if (!bad)
        return {};
    return fillPlaces(nrv::texts().message(106), {kCrLf + caption + kCrLf + kCrLf, kCrLf});
}

QString longReportHeader(const QString& headerTemplate, const QTime& now, const QString& fileName)
{
    QString h = headerTemplate;
    h.replace(QStringLiteral("$date$"), now.toString(QStringLiteral("HH:mm:ss")), Qt::CaseInsensitive);
    // Trimmed before the file name goes in, so blanks in the name itself survive. Putting the name
    // in last also keeps a "$date$" inside it from being replaced.
    h = h.trimmed();
    h.replace(QStringLiteral("$filename$"), fileName, Qt::CaseInsensitive);
    return h;
}

QString helpSearchAddress(int target, const QString& phrase, const QString& languageCode, const std::function<QString(int)>& referenceUrl)
{
    // Calling an empty std::function would throw, so a missing look-up is treated like a missing
    // phrase.
    if (phrase.isEmpty() || !referenceUrl)
        return {};
    // Encoding keeps the phrase from breaking the address: "a b&c" becomes "a%20b%26c". The result
    // is plain ASCII, so reading it as Latin-1 loses nothing.
    const QString word = QString::fromLatin1(QUrl::toPercentEncoding(phrase));
    const bool hu = languageCode == QLatin1String("hu");
    switch (target) {
    case 1:
        return fillPlaces(referenceUrl(39), {word});
    case 2:
        // This row takes three fills: a host prefix, the phrase and the language. The prefix is
        // passed even when empty so that the other two keep their positions; any code but "hu"
        // gets "en".
        return fillPlaces(referenceUrl(40),
                          {hu ? QStringLiteral("hu.") : QString(), word, hu ? QStringLiteral("hu") : QStringLiteral("en")});
    case 3:
        return fillPlaces(referenceUrl(41), {word});
    case 4:
        return fillPlaces(referenceUrl(42), {word});
    case 5:
        return fillPlaces(referenceUrl(43), {word});
    default:
        return {};
    }
}

} // namespace frame
