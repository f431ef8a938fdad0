#pragma once
// Lock files beside documents that tell other users that a document is open here, and the
// list of the lock files this program made ("Data/lockfiles.lst").
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/PendingDeletions.h"
#include "utils/TemplateVars.h"

namespace DocLocks {
// The lock file of a document by pattern (setting 264, "|" = the file's name part); empty
// when the pattern, the file name or its folder is empty.
QString lockFileName(const QString& documentFile, const QString& pattern);
// Setting 284 expanded with the active document's values, UTF-16 with a byte-order mark,
// followed by a line break.
QByteArray lockContent(const QString& templateText, const TemplateValues& values = {});
// The file system of the path is a network one (NFS, SMB/CIFS, sshfs and other FUSE remotes).
bool isNetworkPath(const QString& path);
// Setting 265: "3" never, "2" only on network file systems, anything else always.
bool wantsLock(const QString& documentFile, const QString& mode);
// Someone else's lock: lockFileWarning warns and the content does not name this computer and user.
bool isForeignLock(const QString& lockFile, const QString& name);
} // namespace DocLocks

class OwnLocks
{
public:
    explicit OwnLocks(const QString& listFile = QString()); // default: Data/lockfiles.lst
    QStringList files() const { return m_list.entries(); }
    bool contains(const QString& lockFile) const { return m_list.contains(lockFile); }
    void add(const QString& lockFile);
    void remove(const QString& lockFile);
    void load();
    bool save() const;
    // CreateLockFile: writes the lock unless the settings or another user's lock forbid it.
    // Returns the lock file written (empty when none); failures go to `error`. `values` fill
    // the template variables of the lock's text.
    QString create(const QString& documentFile, QString* error = nullptr, const TemplateValues& values = {});
    // DeleteLockFile: only a lock this program made (or, with force, any lock that is not
    // another user's). lockName gets the name, "[X] " in front when deleting failed.
    void remove(const QString& documentFile, bool force, QString& lockName);

private:
    PendingDeletions m_list;
};
