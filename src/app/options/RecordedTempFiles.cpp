/*
 * Reads the list of recorded temporary files and deletes those of the test view. Deleted paths are
 * remembered in memory and filtered out by paths(); the list on disk is not rewritten.
 */
#include "app/options/RecordedTempFiles.h"

#include <QFile>
#include <QFileInfo>

#include "utils/IniFile.h"
#include "core/ProgramFolders.h"

QStringList RecordedTempFiles::paths() const
{
    QFile f(ProgramFolders::dataPath(QStringLiteral("Data/tmpfiles.lst")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    const auto lines = IniFile::decode(f.readAll()).split(QLatin1Char('\n'));
    for (QString l : lines) {
        l = l.trimmed();
        if (!l.isEmpty() && !m_forgotten.contains(l))
            out << l;
    }
    return out;
}

QStringList RecordedTempFiles::deleteTestViewFiles(const QString& base)
{
    QStringList failed;
    if (base.isEmpty())
        return failed;
    for (const QString& rec : paths()) {
        // With the base "view", both "view" and "view.html" match, but "view2.html" does not.
        const QString fileName = QFileInfo(rec).fileName();
        if (fileName != base && !fileName.startsWith(base + QLatin1Char('.')))
            continue;
        // A file already gone counts as deleted.
        if (!QFileInfo::exists(rec) || QFile::remove(rec))
            forget(rec);
        else
            failed << rec;
    }
    return failed;
}
