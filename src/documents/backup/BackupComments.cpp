/*
 * Reads and extends the comments of a backup folder, kept as plain lines in its comments.txt. The
 * readers turn the lines into entries with parse and join an entry's lines into one text, while
 * append reads the whole file, adds its entry at the end and writes everything back. Nothing is
 * cached, so each call on a folder reads the file afresh.
 */
#include "documents/backup/BackupComments.h"

#include <QDir>
#include <QFileInfo>

#include "documents/backup/BackupTextFile.h"

namespace BackupComments {
namespace {
QString fileIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("comments.txt"));
}

QString joined(const QStringList& lines, bool keepLineBreaks)
{
    QString out;
    for (const QString& l : lines)
        out += l + (keepLineBreaks ? QStringLiteral("\r\n") : QStringLiteral(" "));
    return out;
}
} // namespace

QList<Entry> parse(const QStringList& lines)
{
    QList<Entry> entries;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('|'))) {
            const int close = line.indexOf(QLatin1Char('|'), 1);
            Entry e;
            bool ok = false;
            // In "|12|first" the second bar is at index 3, so the number is the two characters
            // between the bars. "||text", a number that does not parse and a missing second bar
            // give -1, which textOf never finds.
            e.number = close > 1 ? line.mid(1, close - 1).toInt(&ok) : -1;
            if (!ok)
                e.number = -1;
            e.lines << (close < 0 ? QString() : line.mid(close + 1));
            entries << e;
        } else if (!entries.isEmpty()) {
            entries.last().lines << line;
        }
    }
    return entries;
}

QString textOf(const QList<Entry>& entries, int number, bool keepLineBreaks)
{
    if (number < 0)
        return {};
    // A later entry with the same number shows up only in allTexts.
    for (const Entry& e : entries)
        if (e.number == number)
            return joined(e.lines, keepLineBreaks);
    return {};
}

QString textOf(const QString& folder, int number, bool keepLineBreaks)
{
    const QString file = fileIn(folder);
    if (number < 0 || !QFileInfo::exists(file))
        return {};
    return textOf(parse(BackupTextFile::read(file)), number, keepLineBreaks);
}

QStringList allTexts(const QString& folder)
{
    QStringList out;
    const QString file = fileIn(folder);
    if (!QFileInfo::exists(file))
        return out;
    for (const Entry& e : parse(BackupTextFile::read(file))) {
        const QString t = joined(e.lines, true);
        if (!t.trimmed().isEmpty())
            out << t;
    }
    return out;
}

bool append(const QString& folder, int number, const QString& comment, QString* error)
{
    const QString file = fileIn(folder);
    QStringList lines = QFileInfo::exists(file) ? BackupTextFile::read(file) : QStringList();
    QString text = comment;
    // CR LF goes first, or the next step would make two line breaks of each.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList parts = text.split(QLatin1Char('\n'));
    // Starts at 1, since the first line follows "|n|", where a bar of its own does no harm. For
    // number 7, the lines "a" and "|b" are stored as "|7|a" and " |b".
    for (int i = 1; i < parts.size(); ++i)
        if (parts[i].startsWith(QLatin1Char('|')))
            parts[i].prepend(QLatin1Char(' '));
    lines << QLatin1Char('|') + QString::number(number) + QLatin1Char('|') + parts.takeFirst();
    lines << parts;
    return BackupTextFile::write(file, lines, error);
}

} // namespace BackupComments
