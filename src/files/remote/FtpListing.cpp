/*
 * Cuts a listing into lines and tries each as the Unix form first, then as the DOS form; a line
 * neither reader takes only raises a counter. Each reader checks its fields before it writes to
 * the caller's entry, so a failed Unix attempt leaves nothing behind for the DOS one. Nothing is
 * carried from one line to the next.
 */
#include "FtpListing.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

int monthNumber(const QString& word)
{
    static const QStringList months = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
                                       QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
                                       QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    // A miss gives -1 from indexOf, which the added one turns into 0, the value for "no month";
    // "Dec" is found at 11 and gives 12.
    return word.size() == 3 ? int(months.indexOf(word.toLower())) + 1 : 0;
}

// The start of the n-th whitespace-separated field of a line, or -1.
qsizetype fieldStart(const QString& line, int n)
{
    qsizetype i = 0;
    for (int field = 0;; ++field) {
        while (i < line.size() && line[i].isSpace())
            ++i;
        if (i >= line.size())
            return -1;
        // Tested after the spaces are skipped and before the word is, so n counts from 0: in "a
        // b" field 1 starts at 3.
        if (field == n)
            return i;
        while (i < line.size() && !line[i].isSpace())
            ++i;
    }
}

} // namespace

FtpListing::Result FtpListing::parse(const QByteArray& raw, const QDateTime& now)
{
    Result result;
    const QStringList lines = QString::fromUtf8(raw).split(QLatin1Char('\n'));
    for (QString line : lines) {
        // The split at the line feed leaves the carriage return of a CRLF ending, which would
        // otherwise become part of a Unix name.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1String("total ")))
            continue;
        RemoteEntry entry;
        if (parseLine(line, now, entry)) {
            if (entry.name != QLatin1String(".") && entry.name != QLatin1String(".."))
                result.entries.push_back(entry);
        } else {
            ++result.unreadable;
        }
    }
    return result;
}

bool FtpListing::parseLine(const QString& line, const QDateTime& now, RemoteEntry& entry)
{
    // The order decides nothing: a Unix line opens with a type letter or a dash, a DOS line with
    // two digits, so no line fits both.
    return parseUnix(line, now, entry) || parseDos(line, entry);
}

bool FtpListing::parseUnix(const QString& line, const QDateTime& now, RemoteEntry& entry)
{
    static const QRegularExpression mode(QStringLiteral("^[-dlbcps][-rwxsStTl]{9}[+@.]?$"));
    const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (fields.size() < 6 || !mode.match(fields[0]).hasMatch())
        return false;
    // The group (or owner) column is missing on some servers: the date is found by its month.
    int month = 0;
    // The month stands at field 5 when both owner and group are there, at 4 with one of them, at 3
    // with neither. In "drwxr-xr-x 2 owner group 4096 Dec 15 17:00 name" it is field 5, so the
    // size is field 4, the day 6, the time 7 and the name starts at 8.
    int at = 3;
    for (; at + 2 < fields.size() && at <= 5; ++at) {
        if ((month = monthNumber(fields[at])) != 0)
            break;
    }
    if (month == 0 || at + 3 >= fields.size())
        return false;
    bool sizeOk = false;
    bool dayOk = false;
    const quint64 size = fields[at - 1].toULongLong(&sizeOk);
    const int day = fields[at + 1].toInt(&dayOk);
    if (!sizeOk || !dayOk || day < 1 || day > 31)
        return false;
    const QString yearOrTime = fields[at + 2];
    QDate date;
    QTime time(0, 0);
    if (yearOrTime.contains(QLatin1Char(':'))) {
        time = QTime::fromString(yearOrTime, QStringLiteral("H:mm"));
        if (!time.isValid())
            return false;
        // Without a year the date is at most a day ahead of now, else it was last year.
        date = QDate(now.date().year(), month, day);
        // With now at noon on 10 January 2026, "Dec 15 17:00" first becomes 15 December 2026,
        // which is later than noon on 11 January, so 2025 is taken.
        if (date.isValid() && QDateTime(date, time, Qt::UTC) > now.addDays(1))
            date = QDate(now.date().year() - 1, month, day);
    } else {
        bool yearOk = false;
        const int year = yearOrTime.toInt(&yearOk);
        if (!yearOk)
            return false;
        date = QDate(year, month, day);
    }
    // Catches a day the month does not have, such as 30 February, which passes the check for 1 to
    // 31.
    if (!date.isValid())
        return false;
    // The name is the rest of the line after the date; it may hold spaces of its own.
    const qsizetype nameStart = fieldStart(line, int(at) + 3);
    if (nameStart < 0)
        return false;
    // Cut from the line itself, not joined from the fields, whose split has lost how many spaces
    // stood between the words.
    QString name = line.mid(nameStart);
    const QChar kind = fields[0][0];
    if (kind == QLatin1Char('l')) {
        // A link is listed as "lib -> usr/lib" and keeps only "lib"; other kinds may have an arrow
        // in their names and are left whole.
        const qsizetype arrow = name.indexOf(QLatin1String(" -> "));
        if (arrow >= 0)
            name.truncate(arrow);
    }
    entry.name = name;
    entry.permissions = fields[0].left(10);
    // A single column before the size is taken as the owner, and the group stays empty.
    entry.owner = at >= 4 ? fields[2] : QString();
    entry.group = at >= 5 ? fields[3] : QString();
    entry.folder = kind == QLatin1Char('d');
    entry.size = entry.folder ? 0 : size;
    entry.modified = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    return !name.isEmpty();
}

bool FtpListing::parseDos(const QString& line, RemoteEntry& entry)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{2}|\\d{4})\\s+(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])?\\s+(<DIR>|\\d+)\\s+(\\S.*)$"));
    const QRegularExpressionMatch match = form.match(line);
    if (!match.hasMatch())
        return false;
    int year = match.captured(3).toInt();
    // Two digits below 70 belong to this century: 69 gives 2069, 70 gives 1970.
    if (match.captured(3).size() == 2)
        year += year < 70 ? 2000 : 1900;
    int hour = match.captured(4).toInt();
    const QString half = match.captured(6).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return false;
        // 12 counts as 0 before the half day is added: 12 AM gives 0, 12 PM gives 12, 05 PM gives
        // 17. Without AM or PM the hour is read as a 24-hour one.
        hour = hour % 12 + (half == QLatin1String("PM") ? 12 : 0);
    }
    const QDate date(year, match.captured(1).toInt(), match.captured(2).toInt());
    const QTime time(hour, match.captured(5).toInt());
    if (!date.isValid() || !time.isValid())
        return false;
    entry.folder = match.captured(7) == QLatin1String("<DIR>");
    entry.size = entry.folder ? 0 : match.captured(7).toULongLong();
    entry.name = match.captured(8);
    entry.modified = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    return true;
}
