/*
 * Makes the backup copy of a file in two steps: a free, time-stamped name is chosen first, then
 * the bytes are copied to it. Choosing the name creates nothing; the folder is made on the way to
 * the copy.
 */
#include "documents/save/OriginalCopies.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include "core/ProgramFolders.h"
#include "utils/FileAccess.h"

namespace OriginalCopies {

QString folder()
{
    return ProgramFolders::dataPath(QStringLiteral("Data/Originals"));
}

QString placeFor(const QString& file)
{
    const QString stem = folder() + QLatin1Char('/') + QFileInfo(file).fileName() + QLatin1Char('.')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString place = stem;
    // A second copy within the same second gets "-2", the next "-3". The name has to be free
    // because QFile::copy does not overwrite an existing file.
    for (int n = 2; QFileInfo::exists(place); ++n)
        place = stem + QLatin1Char('-') + QString::number(n);
    return place;
}

bool keep(const QString& file, const QString& place, QString& error)
{
    if (!QDir().mkpath(QFileInfo(place).absolutePath())) {
        error = FileAccess::systemErrorText(errno);
        return false;
    }
    QFile from(file);
    if (!from.copy(place)) {
        error = from.errorString();
        return false;
    }
    return true;
}

} // namespace OriginalCopies
