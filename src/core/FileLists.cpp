/*
 * Turns a list file into trimmed, non-empty names and can delete the files so named; a list that
 * cannot be opened counts as empty.
 */
#include "core/FileLists.h"

#include <QFile>

#include "utils/FileAccess.h"
#include "utils/IniFile.h"

namespace FileLists {

QStringList read(const QString& listFile)
{
    QFile f(listFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QString& line : IniFile::decode(f.readAll()).split(QLatin1Char('\n'))) {
        // Trimming also drops the "\r" that a "\r\n" line end leaves behind.
        const QString name = line.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

QStringList deleteListed(const QString& listFile)
{
    const QStringList names = read(listFile);
    for (const QString& n : names)
        FileAccess::removeFileClearingReadOnly(n);
    QFile::remove(listFile);
    return names;
}

} // namespace FileLists
