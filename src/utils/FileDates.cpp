#include "utils/FileDates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <cerrno>

#include "utils/DateTimePattern.h"
#include "core/RoutineContext.h"
#include "core/Services.h"
#include "core/TextTables.h"

namespace {
QMutex g_loadedMutex;
QStringList g_loaded;

// Stored stamps keep even seconds only.
QDateTime twoSecondSteps(const QDateTime& t)
{
    QDateTime r = t;
    const QTime tm = t.time();
    r.setTime(QTime(tm.hour(), tm.minute(), tm.second() - tm.second() % 2));
    return r;
}
} // namespace

QDateTime GetFileDate(const QString& file, int kind)
{
    const QFileInfo fi(file);
    if (file.isEmpty() || !fi.exists())
        return {};
    switch (kind) {
    case 1: return twoSecondSteps(fi.lastModified());
    case 2: {
        const QDateTime b = fi.birthTime();
        return b.isValid() ? b : fi.metadataChangeTime();
    }
    case 3: return fi.lastRead();
    default: return fi.lastModified();
    }
}

QString FileDateText(const QString& file)
{
    const QDateTime t = GetFileDate(file, 1);
    if (!t.isValid())
        return {};
    QString pattern = nrv::settings().OKS(280);
    if (pattern.isEmpty())
        pattern = QStringLiteral("yyyy.mm.dd. hh:nn:ss");
    return FormatDateTimePattern(pattern, t);
}

int SetFileDateStamp(const QString& file, const QDateTime& when)
{
    if (!QFileInfo(file).isFile())
        return ENOENT;   // opening for writing would create it
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))   // no truncation
        return f.error() == QFileDevice::OpenError ? ENOENT : EACCES;
    return f.setFileTime(when, QFileDevice::FileModificationTime) ? 0 : EPERM;
}

int SetFileCreationTime(const QString& file, const QDateTime& when)
{
    if (!QFileInfo(file).isFile())
        return ENOENT;
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        return ENOENT;
    return f.setFileTime(when, QFileDevice::FileBirthTime) ? 0 : ENOTSUP;
}

QString LatestBackupFile(const QString& file, bool report)
{
    if (file.isEmpty())
        return {};
    const IRoutineContext& c = nrv::routineContext();
    QString result;
    const QString folder = c.backupFolder(file);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        QDateTime best;
        const QString last = c.lastBackupCopy(file);
        if (!last.isEmpty() && QFileInfo(last).isFile()) {
            best = twoSecondSteps(QFileInfo(last).lastModified());
            result = QFileInfo(last).absoluteFilePath();
        }
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo& e : entries) {
            if (e.fileName() == QLatin1String("comments.txt"))
                continue;
            const QDateTime t = twoSecondSteps(e.lastModified());
            if (!best.isValid() || t > best) {   // ties keep the earlier candidate
                best = t;
                result = e.absoluteFilePath();
            }
        }
    }
    if (result.isEmpty() && report)
        nrv::messages().ShowInfo(LangMes(84), 0, false);
    return result;
}

int OfferBackupOpen(const QString& file)
{
    IRoutineContext& c = nrv::routineContext();
    const QString folder = c.backupFolder(file);
    if (LatestBackupFile(file, false).isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    c.showBackupPopup(file);
    return 1;
}

void AddLoadedFile(const QString& file)
{
    if (file.isEmpty())
        return;
    QMutexLocker lock(&g_loadedMutex);
    if (!g_loaded.contains(file))
        g_loaded.append(file);
}

void RemoveLoadedFile(const QString& file, bool clearAll)
{
    QMutexLocker lock(&g_loadedMutex);
    if (clearAll)
        g_loaded.clear();
    else if (!file.isEmpty())
        g_loaded.removeAll(file);
}

QStringList LoadedFiles()
{
    QMutexLocker lock(&g_loadedMutex);
    return g_loaded;
}
