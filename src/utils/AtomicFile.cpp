#include "utils/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {
bool writeImpl(const QString& path, const QByteArray& bytes, const QFileDevice::Permissions* perms, QString* error)
{
    // Write through a link to its target, so the link itself survives.
    QString target = path;
    const QFileInfo fi(path);
    if (fi.isSymLink())
        target = fi.symLinkTarget();
    const bool existed = QFileInfo::exists(target);

    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    if (f.write(bytes) != bytes.size()) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (!existed && perms)
        f.setPermissions(*perms);
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}
} // namespace

namespace AtomicFile {
bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeImpl(path, bytes, nullptr, error);
}

bool write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions newFilePermissions, QString* error)
{
    return writeImpl(path, bytes, &newFilePermissions, error);
}
} // namespace AtomicFile
