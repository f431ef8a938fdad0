/*
 * Decides from plain values whether a document gets a backup, and from the folder's files which
 * name the copy takes. The wants functions answer first, choose() then gives the target, and
 * newestCopy() finds a normal copy again later. Nothing here writes or keeps state, so a name that
 * choose() found free is not reserved.
 */
#include "documents/backup/BackupPlan.h"

#include <QDir>
#include <QFileInfo>

#include "documents/backup/BackupStore.h"
#include "documents/save/FileStamp.h"

namespace BackupPlan {

// The comparison minds case: with "tmp log" in the list, "a.log" is excepted and "a.LOG" is not. A
// file without an extension never is.
bool isExcepted(const QString& file, const QString& exceptions)
{
    QString ext = BackupStore::extensionOf(file);
    if (ext.isEmpty())
        return false;
    ext.remove(0, 1);
    const QStringList words = exceptions.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.contains(ext);
}

bool wantsNormal(const DocumentState& d, bool timed, const Settings& s, const QString& file)
{
    if (!d.savedToFile)
        return false;
    if (!timed)
        return true;
    // The document's own request stands in for the general setting, but does not override the
    // excepted extensions.
    return d.changedSinceBackup && d.modified && (s.autoBackup || d.ownAutoBackup) && !isExcepted(file, s.exceptions);
}

bool wantsLastCopy(const DocumentState& d, bool timed, const Settings& s, const QString& file)
{
    return d.savedToFile && d.changedSinceBackup && (d.modified || !timed) && s.createLast && !isExcepted(file, s.exceptions);
}

QString compareCopyName(const QString& file)
{
    return QStringLiteral("compare") + BackupStore::extensionOf(file);
}

// Last and comparison copies have one fixed name each, so a new one gets the path of the one
// before. A normal copy of "note.txt" tries "note.txt", then "0.txt", "1.txt" and so on; with 0
// and 2 present it gets 1.
Target choose(const QString& folder, const QString& file, Kind kind, const std::atomic_bool* stop)
{
    const QString ext = BackupStore::extensionOf(file);
    if (kind == Kind::LastCopy)
        return {folder + QStringLiteral("last") + ext, -1};
    if (kind == Kind::ForCompare)
        return {folder + compareCopyName(file), -1};
    const QString first = folder + QFileInfo(file).fileName();
    if (!QFileInfo::exists(first))
        return {first, -1};
    for (int n = 0; n >= 0; ++n) {
        if (stop && stop->load())
            return {};
        const QString candidate = folder + QString::number(n) + ext;
        if (!QFileInfo::exists(candidate))
            return {candidate, n};
    }
    return {};
}

QString newestCopy(const QString& folder, const QString& file, const QString& except)
{
    const QString own = QFileInfo(file).fileName();
    const QString ext = BackupStore::extensionOf(file);
    QString best;
    qint64 bestTime = 0;
    int bestNumber = -2;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : entries) {
        const QString name = fi.fileName();
        int number = -1;
        if (name != own) {
            // Writing the number back rejects names that only look numbered: "007.txt" reads as 7,
            // but "7.txt" is another name. For a file without an extension, "3.txt" fails in the
            // same way against "3".
            if (!name.endsWith(ext) || (number = BackupStore::copyNumber(name)) < 0 || name != QString::number(number) + ext)
                continue;
        }
        if (fi.absoluteFilePath() == QFileInfo(except).absoluteFilePath())
            continue;
        const qint64 t = FileStamp::of(fi.absoluteFilePath()).mtimeNs; // to the nanosecond
        // Time decides first, because a filled gap can give a newer copy a smaller number. At
        // equal times the file's own name, counted as -1, loses to a numbered copy.
        if (best.isEmpty() || t > bestTime || (t == bestTime && number > bestNumber)) {
            best = fi.absoluteFilePath();
            bestTime = t;
            bestNumber = number;
        }
    }
    return best;
}

} // namespace BackupPlan
