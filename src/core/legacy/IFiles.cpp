/*
 * Keeps the pending-deletion list as a UTF-8 text file, read afresh by each call.
 */
#include "core/legacy/IFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "utils/AtomicFile.h"

namespace {
QStringList readList(const QString& listFile)
{
    QFile f(listFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QByteArray& l : f.readAll().split('\n')) {
        // Trimming also removes the carriage return of CRLF lines.
        const QString n = QString::fromUtf8(l).trimmed();
        if (!n.isEmpty())
            names.append(n);
    }
    return names;
}
} // namespace

QStringList IFiles::deleteListed(const QString& listFile)
{
    const QStringList names = readList(listFile);
    for (const QString& n : names) {
        QFile f(n);
        // Windows refuses to delete a read-only file, so the owner's write permission is added
        // first.
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        f.remove();
    }
    QFile::remove(listFile);
    // Holds the names as listed, whether or not each removal succeeded.
    return names;
}

void IFiles::addToList(const QString& listFile, const QString& fileName)
{
    QStringList names = readList(listFile);
    // A name already listed leaves the file unwritten.
    if (names.contains(fileName))
        return;
    names.append(fileName);
    QDir().mkpath(QFileInfo(listFile).absolutePath());
    AtomicFile::write(listFile, names.join(QLatin1Char('\n')).toUtf8() + '\n');
}

