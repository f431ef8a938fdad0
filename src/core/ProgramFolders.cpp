/*
 * Settles which folder is the program's and which holds its data, and builds paths below them.
 * init has to run before the path calls, since both folders are empty until then; setDataDir may
 * afterwards move the data folder alone. The shipped tree is searched for separately and handed to
 * ShippedFiles together with the data folder.
 */
#include "core/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSet>
#include <functional>

#include "SourcePaths.h"
#include "core/ShippedFiles.h"
#include "utils/AtomicFile.h"

namespace {
QString g_programDir;
QString g_dataDir;

bool isWritableDir(const QString& dir)
{
    QFileInfo fi(dir);
    return fi.isDir() && fi.isWritable();
}
} // namespace

void ProgramFolders::init(const QString& explicitDir)
{
    QString dir = explicitDir;
    if (dir.isEmpty())
        dir = qEnvironmentVariable("NORVANE_HOME");
    if (dir.isEmpty()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        if (installedDataDirFor(exeDir).isEmpty() && isWritableDir(exeDir))
            dir = exeDir;
        else
            dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/norvane");
    }
    QDir().mkpath(dir);
    // Made absolute here, so a relative folder from the command line keeps its meaning if the
    // working directory changes later.
    g_programDir = QDir(dir).absolutePath();
    g_dataDir = g_programDir;
}

QString ProgramFolders::programDir()
{
    return g_programDir;
}

QString ProgramFolders::dataDir()
{
    return g_dataDir.isEmpty() ? g_programDir : g_dataDir;
}

void ProgramFolders::setDataDir(const QString& dir)
{
    // An empty folder drops the override, and dataDir falls back to the program folder.
    g_dataDir = dir.isEmpty() ? QString() : QDir(dir).absolutePath();
}

QString ProgramFolders::dataPath(const QString& relative)
{
    QString rel = relative;
    // A backslash is an ordinary character in a Unix file name, so without this "Data\events.log"
    // would name one file instead of a path.
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(dataDir()).filePath(rel);
}

QString ProgramFolders::browseFolder(const QStringList& candidates)
{
    QList<QDir> own;
    // Only these two folders themselves are ruled out below; a folder inside them still qualifies.
    for (const QString& d : {dataDir(), programDir()})
        if (!d.isEmpty())
            own << QDir(d);
    for (const QString& c : candidates) {
        if (c.isEmpty())
            continue;
        const QFileInfo info(c);
        // A candidate that is not a folder, even a file that is gone, stands for its parent
        // folder.
        const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        if (QFileInfo(folder).isDir() && !own.contains(QDir(folder)))
            return folder;
    }
    return QDir::homePath();
}

QString ProgramFolders::programPath(const QString& name)
{
    return QDir(programDir()).filePath(name);
}

QString ProgramFolders::shippedDataDir()
{
    const QString besideExe = QCoreApplication::applicationDirPath() + QStringLiteral("/data");
    if (QFileInfo(besideExe).isDir())
        return besideExe;
    const QString installed = installedDataDirFor(QCoreApplication::applicationDirPath());
    if (!installed.isEmpty())
        return installed;
#ifdef NORVANE_SOURCE_DATA
    if (QFileInfo(QStringLiteral(NORVANE_SOURCE_DATA)).isDir())
        return QStringLiteral(NORVANE_SOURCE_DATA);
#endif
    return {};
}

QString ProgramFolders::installedDataDirFor(const QString& executableFolder)
{
    const QDir bin(executableFolder);
    if (bin.exists(QStringLiteral("data")))
        return {};
    // For "/opt/x/bin" this gives "/opt/x/share/norvane".
    const QString shared = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/norvane")));
    return QFileInfo(shared).isDir() ? shared : QString();
}

void ProgramFolders::installShippedFiles()
{
    ShippedFiles(shippedDataDir(), dataDir()).update();
}

bool ProgramFolders::restoreShippedFile(const QString& relative)
{
    return ShippedFiles(shippedDataDir(), dataDir()).restore(relative);
}

QString ProgramFolders::takeDataArgument(QStringList& args)
{
    QString dir;
    // The index stays put after a removal because the next argument moves into its place. With
    // "--data a --data=b" both are taken out and "b" is returned, as the last one wins. A final
    // "--data" without a value stays in the list.
    for (int i = 0; i < args.size();) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--data") && i + 1 < args.size()) {
            dir = args.at(i + 1);
            args.remove(i, 2);
        } else if (a.startsWith(QLatin1String("--data="))) {
            dir = a.mid(7);
            args.removeAt(i);
        } else {
            ++i;
        }
    }
    return dir;
}

int ProgramFolders::removeStaleTemporaries()
{
    int removed = 0;
    QSet<QString> seen;
    // The data folder's own files lie at most two folders down (Modules/Highlighters, ...).
    const std::function<void(const QString&, int)> walk = [&](const QString& folder, int depth) {
        if (folder.isEmpty() || seen.contains(folder))
            return;
        seen.insert(folder);
        removed += AtomicFile::removeStaleTemporariesIn(folder);
        if (depth == 0)
            return;
        // Leaving out symbolic links keeps the walk inside the tree and free of loops.
        for (const QFileInfo& sub : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
            walk(sub.absoluteFilePath(), depth - 1);
    };
    // The data folder first: it is often the program folder itself.
    walk(QDir(dataDir()).absolutePath(), 2);
    // Depth 0 looks at the folder alone. Run first, it would mark a shared folder as seen, and the
    // data walk would then skip all its subfolders.
    walk(QDir(programDir()).absolutePath(), 0);
    return removed;
}
