/*
 * Reads and sets file times through Qt and picks the newest file among backups. The last-write
 * times used for display and for comparing backups pass through one rounding helper, so both work
 * in the same two-second steps. Lookups answer a missing file with an invalid date or an empty
 * text, while the setters return an errno value, 0 meaning success.
 */
#include "utils/FileDates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "utils/DateTimePattern.h"

namespace {
// Stored stamps keep even seconds only.
QDateTime twoSecondSteps(const QDateTime& t)
{
    QDateTime r = t;
    const QTime tm = t.time();
    // QTime built from three numbers has no milliseconds, and an odd second drops by one:
    // 10:15:37.820 becomes 10:15:36.000.
    r.setTime(QTime(tm.hour(), tm.minute(), tm.second() - tm.second() % 2));
    return r;
}
} // namespace

QDateTime fileDate(const QString& file, int kind)
{
    const QFileInfo fi(file);
    if (file.isEmpty() || !fi.exists())
        return {};
    switch (kind) {
    case 1:
        return twoSecondSteps(fi.lastModified());
    case 2: {
        const QDateTime b = fi.birthTime();
        // Not every file system reports a birth time. The metadata change time stands in then, and
        // a later chmod moves it too.
        return b.isValid() ? b : fi.metadataChangeTime();
    }
    case 3:
        return fi.lastRead();
    default:
        return fi.lastModified();
    }
}

QString fileDateText(const QString& file, const QString& pattern)
{
    const QDateTime t = fileDate(file, 1);
    if (!t.isValid())
        return {};
    return formatDateTimePattern(pattern.isEmpty() ? QStringLiteral("yyyy.mm.dd. hh:nn:ss") : pattern, t);
}

int setFileDateStamp(const QString& file, const QDateTime& when)
{
    if (!QFileInfo(file).isFile())
        return ENOENT; // opening for writing would create it
    // setFileTime works only on an open file, so the file is opened although no content is
    // written.
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite)) // no truncation
        return f.error() == QFileDevice::OpenError ? ENOENT : EACCES;
    return f.setFileTime(when, QFileDevice::FileModificationTime) ? 0 : EPERM;
}

int setFileCreationTime(const QString& file, const QDateTime& when)
{
    if (!QFileInfo(file).isFile())
        return ENOENT;
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        return ENOENT;
    return f.setFileTime(when, QFileDevice::FileBirthTime) ? 0 : ENOTSUP;
}

QString latestBackupFile(const QString& backupFolder, const QString& lastCopy)
{
    QString result;
    if (backupFolder.isEmpty() || !QFileInfo(backupFolder).isDir())
        return result;
    QDateTime best;
    if (!lastCopy.isEmpty() && QFileInfo(lastCopy).isFile()) {
        // Rounded like the folder's files below. A last copy of 12:00:01 and a backup of
        // 12:00:01.500 both become 12:00:00, so the last copy stays.
        best = twoSecondSteps(QFileInfo(lastCopy).lastModified());
        result = QFileInfo(lastCopy).absoluteFilePath();
    }
    const QFileInfoList entries = QDir(backupFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.fileName() == QLatin1String("comments.txt"))
            continue;
        const QDateTime t = twoSecondSteps(e.lastModified());
        // Without a last copy, best is still invalid here and the first file is taken whatever its
        // date.
        if (!best.isValid() || t > best) { // ties keep the earlier candidate
            best = t;
            result = e.absoluteFilePath();
        }
    }
    return result;
}
