/*
 * Maps each backed-up file to its own folder below the root and finds copies in both directions.
 * The map is read from and written to the index, one "file|folder" line per entry; folderFor() is
 * the one place that adds entries, and it saves at once. One mutex guards the root and the
 * entries, while the searches through folders run outside it. Methods that need the lock twice
 * call each other before taking it, and find() and saveLocked() expect it held.
 */
#include "documents/backup/BackupStore.h"

#include <QDir>
#include <QFileInfo>

#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "documents/backup/BackupTextFile.h"
#include "documents/save/FileStamp.h"

namespace {
constexpr QLatin1Char kSeparator('|');

QString withSlash(QString path)
{
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
} // namespace

// Backslashes become slashes, and a relative value lies below the program's data folder. An empty
// setting gives the folder "Backup" there.
QString BackupStore::rootFromSetting(const QString& value)
{
    QString v = value.trimmed();
    v.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (v.isEmpty())
        v = QStringLiteral("Backup");
    if (QDir::isRelativePath(v))
        v = ProgramFolders::dataPath(v);
    return withSlash(QDir::cleanPath(v));
}

BackupStore::BackupStore(const QString& root) : m_root(withSlash(root))
{}

// Locks the source, so that the root and the entries of the copy belong together; the copy has a
// mutex of its own.
BackupStore::BackupStore(const BackupStore& other)
{
    QMutexLocker lock(&other.m_mutex);
    m_root = other.m_root;
    m_entries = other.m_entries;
}

void BackupStore::setRoot(const QString& root)
{
    QMutexLocker lock(&m_mutex);
    m_root = withSlash(root);
}

QString BackupStore::root() const
{
    QMutexLocker lock(&m_mutex);
    return m_root;
}

QString BackupStore::indexPath() const
{
    return root() + QStringLiteral("index.lst");
}

bool BackupStore::load()
{
    // Asked for before locking, since indexPath() takes the same mutex through root().
    const QString path = indexPath();
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
    if (!QFileInfo::exists(path))
        return false;
    for (const QString& line : BackupTextFile::read(path)) {
        // The last separator splits the line, because a file name may hold one and a folder name
        // made by folderFor() may not: "/x/a|b.txt|a_b" gives the file "/x/a|b.txt" and the folder
        // "a_b". Lines with an empty side are dropped.
        const int sep = line.lastIndexOf(kSeparator);
        if (sep <= 0 || sep == line.size() - 1)
            continue; // not an entry
        m_entries.append({line.left(sep), line.mid(sep + 1)});
    }
    return true;
}

bool BackupStore::save(QString* error) const
{
    QMutexLocker lock(&m_mutex);
    return saveLocked(error);
}

bool BackupStore::saveLocked(QString* error) const
{
    // An empty list is not written, so a store without entries leaves an index on the disk as it
    // is. The error text stays unset in this case.
    if (m_entries.isEmpty() || !QFileInfo(m_root).isDir())
        return false;
    QStringList lines;
    lines.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        lines << e.file + kSeparator + e.folder;
    return BackupTextFile::write(m_root + QStringLiteral("index.lst"), lines, error);
}

QList<BackupStore::Entry> BackupStore::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

int BackupStore::find(const QString& file) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].file == file)
            return i;
    return -1;
}

// A known file gets its folder back, made again if it vanished and `create` is set; without
// `create` the path may not exist. An unknown file gets a new folder and an entry only with
// `create`. An empty result means there is no folder.
QString BackupStore::folderFor(const QString& file, bool create, QString* error)
{
    QMutexLocker lock(&m_mutex);
    if (file.isEmpty() || m_root.isEmpty())
        return {};
    const auto failed = [&](const QString& name) {
        if (error)
            *error = nrv::texts().message(167).replace(QStringLiteral("%s"), name);
        return QString();
    };
    if (const int i = find(file); i >= 0) {
        const QString folder = m_root + m_entries[i].folder;
        if (create && !QFileInfo(folder).isDir() && !QDir().mkpath(folder))
            return failed(m_entries[i].folder);
        return folder + QLatin1Char('/');
    }
    if (!create)
        return {};
    // A line break or the separator in the name would break the index line.
    if (file.contains(QLatin1Char('\n')) || file.contains(QLatin1Char('\r')))
        return failed(file);
    QString base = baseOf(file);
    base.replace(kSeparator, QLatin1Char('_'));
    // A name such as ".profile" has an empty base, and "." or ".." would lead to the root itself
    // or above it; all become "_".
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("_");
    QString name = base;
    // The extension is not part of the name, so "/a/note.txt" and "/b/note.md" both want "note";
    // the second gets "note_0". Folders on the disk that the index does not know are avoided too.
    for (int n = 0; QFileInfo::exists(m_root + name); ++n)
        name = base + QLatin1Char('_') + QString::number(n);
    if (!QDir().mkpath(m_root + name))
        return failed(name);
    m_entries.append({file, name});
    saveLocked(nullptr);
    return m_root + name + QLatin1Char('/');
}

QString BackupStore::indexedFile(const QString& file) const
{
    QMutexLocker lock(&m_mutex);
    const int i = find(file);
    return i < 0 ? QString() : m_entries[i].file;
}

// Ends without a slash, unlike the result of folderFor(), and does not check that the folder
// exists.
QString BackupStore::folderPath(const QString& file) const
{
    QMutexLocker lock(&m_mutex);
    const int i = find(file);
    return i < 0 ? QString() : m_root + m_entries[i].folder;
}

QString BackupStore::lastCopy(const QString& file) const
{
    const QString folder = folderPath(file);
    if (folder.isEmpty())
        return {};
    const QString last = folder + QStringLiteral("/last") + extensionOf(file);
    return QFileInfo::exists(last) ? last : QString();
}

QStringList BackupStore::lostWithCopies(const QStringList& files) const
{
    QStringList lost;
    for (const QString& file : files) {
        // Addresses are no local files; a name seen before is listed once.
        if (file.isEmpty() || file.contains(QLatin1String("://")) || lost.contains(file) || QFileInfo::exists(file))
            continue;
        if (!latestCopy(file).isEmpty())
            lost << file;
    }
    return lost;
}

// Starts from the last copy and lets any newer file in the folder replace it. Unlike
// BackupPlan::newestCopy(), it takes every name that isCopyName() accepts, the comparison copy
// included.
QString BackupStore::latestCopy(const QString& file) const
{
    const QString folder = folderPath(file);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    // By the copies' own times to the nanosecond; the last copy wins a tie.
    const QString last = lastCopy(file);
    // Among equal times, a later number wins over an earlier one.
    QString best = last;
    qint64 bestTime = last.isEmpty() ? 0 : FileStamp::of(last).mtimeNs;
    int bestNumber = -1;
    for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!isCopyName(fi.fileName()) || fi.absoluteFilePath() == QFileInfo(last).absoluteFilePath())
            continue;
        const qint64 t = FileStamp::of(fi.absoluteFilePath()).mtimeNs;
        const int number = BackupStore::copyNumber(fi.fileName());
        // At equal times a numbered copy does not replace the last copy, but copy 4 replaces copy
        // 3.
        if (best.isEmpty() || t > bestTime || (t == bestTime && best != last && number > bestNumber)) {
            best = fi.absoluteFilePath();
            bestTime = t;
            bestNumber = number;
        }
    }
    return best;
}

bool BackupStore::isCopyName(const QString& name)
{
    // Neither the comments nor what a write cut short left beside its target.
    return name != QLatin1String("comments.txt") && !(name.startsWith(QLatin1Char('.')) && name.contains(QLatin1String(".nrv-")));
}

QString BackupStore::fileOfFolder(const QString& folderName) const
{
    QString name = folderName;
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    QMutexLocker lock(&m_mutex);
    for (const Entry& e : m_entries)
        if (e.folder == name)
            return e.file;
    return {};
}

bool BackupStore::isInside(const QString& path) const
{
    const QString r = root();
    // The root ends with a slash, so with the root "/b/" a path like "/b2/x" does not match.
    return !r.isEmpty() && path.startsWith(r);
}

QString BackupStore::fileOfCopy(const QString& copyPath) const
{
    if (!isInside(copyPath))
        return {};
    const QString folder = QFileInfo(copyPath).absolutePath();
    // With the root "/b/", the copy "/b/note/3.txt" passes, while "/b/note/sub/3.txt" and
    // "/b/index.lst" belong to no file.
    if (withSlash(QFileInfo(folder).absolutePath()) != root())
        return {}; // deeper than a file's folder
    return fileOfFolder(QFileInfo(folder).fileName());
}

// The result keeps its dot and starts at the last one: "a.tar.gz" gives ".gz", and ".profile" is
// all extension.
QString BackupStore::extensionOf(const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString BackupStore::baseOf(const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

int BackupStore::copyNumber(const QString& fileName)
{
    const QString base = baseOf(fileName);
    bool ok = false;
    const int n = base.toInt(&ok, 10);
    // "12.txt" gives 12, while "+5.txt", "-3.txt" and "note.txt" give -1. Leading zeros pass, so
    // "007.txt" gives 7.
    return ok && n >= 0 && !base.startsWith(QLatin1Char('+')) ? n : -1;
}
