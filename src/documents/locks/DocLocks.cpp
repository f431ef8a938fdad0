/*
 * Names, writes, recognises and deletes the lock files beside documents. The free functions derive
 * a lock's path and bytes and decide whether one is wanted or belongs to someone else. OwnLocks
 * combines them with the settings and keeps the list of locks it wrote. Creating and removing both
 * derive the path from the pattern set at that moment, so a lock is found again only while the
 * pattern gives the same name.
 */
#include "documents/locks/DocLocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <sys/vfs.h>

#include "utils/AtomicFile.h"
#include "utils/FileRoutines.h"
#include "core/routines/LockWarnings.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/routines/TemplateFilling.h"

namespace DocLocks {

// With the pattern "~|.lck", "/home/a/x.txt" gives "/home/a/~x.txt.lck". A pattern without "|"
// gives one shared name for all documents of a folder.
QString lockFileName(const QString& documentFile, const QString& pattern)
{
    if (documentFile.isEmpty() || pattern.isEmpty())
        return {};
    const QFileInfo fi(documentFile);
    QString folder = fi.path();
    if (folder.isEmpty() || fi.fileName().isEmpty())
        return {};
    // The root folder already ends in a slash, so a file there must not get a second one.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString name = pattern;
    name.replace(QLatin1Char('|'), fi.fileName());
    return folder + name;
}

QByteArray lockContent(const QString& templateText, const TemplateValues& values)
{
    const QString text = fillTemplateVariables(templateText, values) + QLatin1String("\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

bool isNetworkPath(const QString& path)
{
    // The folder is examined rather than the file, which may not exist yet.
    QString p = QFileInfo(path).absolutePath();
    struct statfs fs
    {};
    if (::statfs(QFile::encodeName(p).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:     // NFS
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x517B:     // SMB
    case 0x564C:     // NCP
    case 0x65735546: // FUSE (sshfs, gvfs ...): local FUSE systems are rare for documents
        return true;
    default:
        break;
    }
    // The mount's type name is a second chance for network systems whose number is not among the
    // cases above.
    const QByteArray type = QStorageInfo(p).fileSystemType();
    return type.startsWith("fuse.sshfs") || type.contains("nfs") || type.contains("cifs") || type.contains("smb");
}

bool wantsLock(const QString& documentFile, const QString& mode)
{
    if (mode == QLatin1String("3"))
        return false;
    if (mode == QLatin1String("2"))
        return documentFile.startsWith(QLatin1String("//")) || isNetworkPath(documentFile);
    return true;
}

bool isForeignLock(const QString& lockFile, const QString& name)
{
    if (!QFileInfo::exists(lockFile) || lockFileWarning(lockFile, name, QString()).isEmpty())
        return false;
    // Our own lock names this computer and user even when the template leaves out the program.
    QFile f(lockFile);
    // A lock that exists but cannot be read counts as foreign, so it is neither overwritten nor
    // deleted.
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray b = f.readAll();
    // With the mark, the two leading bytes are skipped and the rest is counted in 16-bit units: 10
    // bytes hold 4 units. Without it the content is read as UTF-8.
    const QString text = b.startsWith("\xFF\xFE")
        ? QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2)
        : QString::fromUtf8(b);
    return !text.contains(computerNameText() + QLatin1Char('/') + userNameText());
}

} // namespace DocLocks

OwnLocks::OwnLocks(const QString& listFile)
    : m_list(listFile.isEmpty() ? ProgramFolders::dataPath(QStringLiteral("Data/lockfiles.lst")) : listFile)
{}

void OwnLocks::add(const QString& lockFile)
{
    m_list.add(lockFile);
}

void OwnLocks::remove(const QString& lockFile)
{
    m_list.remove(lockFile);
}

void OwnLocks::load()
{
    m_list.load();
}

bool OwnLocks::save() const
{
    return m_list.save();
}

// An empty result has two meanings: when no lock is wanted or a foreign one is there, `error`
// stays untouched; only a failed write fills it. Callers need both values to tell these apart.
QString OwnLocks::create(const QString& documentFile, QString* error, const TemplateValues& values)
{
    const QString pattern = nrv::settings().text(Setting::ProgramLockFile);
    if (pattern.isEmpty() || !DocLocks::wantsLock(documentFile, nrv::settings().text(Setting::ProgramLockFileCreateMode)))
        return {};
    const QString lock = DocLocks::lockFileName(documentFile, pattern);
    if (lock.isEmpty())
        return {};
    const QString name = QFileInfo(documentFile).fileName();
    // Another user's lock is never overwritten.
    if (DocLocks::isForeignLock(lock, name))
        return {};
    QString err;
    if (!AtomicFile::write(lock, DocLocks::lockContent(nrv::settings().text(Setting::ProgramLockFileContent), values), &err)) {
        if (error)
            *error = err;
        return {};
    }
    // Listed only after the write succeeded, because a later removal without force takes the list
    // as proof of ownership.
    add(lock);
    return lock;
}

void OwnLocks::remove(const QString& documentFile, bool force, QString& lockName)
{
    lockName.clear();
    if (documentFile.isEmpty())
        return;
    const QString lock = DocLocks::lockFileName(documentFile, nrv::settings().text(Setting::ProgramLockFile));
    if (lock.isEmpty() || (!force && !contains(lock)))
        return;
    lockName = lock;
    const QString name = QFileInfo(documentFile).fileName();
    // Even with force, another user's lock stays.
    if (DocLocks::isForeignLock(lock, name)) {
        lockName.clear();
    } else if (QFileInfo::exists(lock) && !QFile::remove(lock)) {
        lockName = QStringLiteral("[X] ") + lock;
    }
    // This is the overload that works on the list, not this method again. The entry goes whether
    // the file was deleted, could not be deleted or turned out to be foreign.
    remove(lock);
}
