/*
 * Keeps a list of paths in memory and mirrors it in a file: add and remove change the entries
 * first, then save rewrites the file whole. load replaces the entries from the file, and both
 * delete calls empty the list.
 */
#include "core/PendingDeletions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/FileLists.h"
#include "utils/AtomicFile.h"
#include "utils/FileAccess.h"
#include "utils/IniFile.h"

bool PendingDeletions::add(const QString& path)
{
    if (path.isEmpty() || m_entries.contains(path))
        return true;
    m_entries.append(path);
    return save();
}

bool PendingDeletions::remove(const QString& path)
{
    // A path that is not listed is no failure and causes no write.
    if (!m_entries.removeOne(path))
        return true;
    return save();
}

void PendingDeletions::load()
{
    m_entries = FileLists::read(m_listFile);
    m_entries.removeDuplicates();
}

QStringList PendingDeletions::deleteListed()
{
    m_entries.clear();
    // Works from the names in the file, not from the entries in memory.
    return FileLists::deleteListed(m_listFile);
}

QStringList PendingDeletions::deleteAll()
{
    QStringList failed;
    for (const QString& path : std::as_const(m_entries))
        if (!FileAccess::removeFileClearingReadOnly(path))
            failed.append(path);
    m_entries.clear();
    QFile::remove(m_listFile);
    return failed;
}

bool PendingDeletions::save() const
{
    // An empty list without a file is already the wanted state.
    if (m_entries.isEmpty())
        return !QFileInfo::exists(m_listFile) || QFile::remove(m_listFile);
    QDir().mkpath(QFileInfo(m_listFile).absolutePath());
    return AtomicFile::write(m_listFile, IniFile::encodeUtf16(m_entries.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}
