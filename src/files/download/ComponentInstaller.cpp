/*
 * Installs a zip archive in three passes: it checks the entry names, writes the files into a
 * staging folder and then renames them over their targets. The order matters, because no existing
 * file is replaced until the whole archive has been read and written. The staging folder belongs
 * to a QTemporaryDir, which removes it on every return.
 */
#include "files/download/ComponentInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/ZipReader.h"

namespace {
// The real folder holds the real target (a symbolic link inside the target cannot lead out).
bool staysInside(const QString& folder, const QString& root)
{
    // canonicalFilePath() is empty for a missing folder, which is refused. The added "/" keeps a
    // root "/data/x" from accepting "/data/x2".
    const QString real = QFileInfo(folder).canonicalFilePath();
    return !real.isEmpty() && (real == root || real.startsWith(root + QLatin1Char('/')));
}
} // namespace

bool ComponentInstaller::install(const QString& archive, const QString& targetFolder, QString& error, const std::function<bool()>& stop,
                                 QStringList* written)
{
    ZipReader zip;
    if (!zip.open(archive)) {
        error = zip.error();
        return false;
    }
    const QList<ZipReader::Entry> entries = zip.entries();
    for (const ZipReader::Entry& e : entries)
        if (const QString problem = ZipReader::entryProblem(e.name, e.symlink); !problem.isEmpty()) {
            error = QStringLiteral("Az archívum nem telepíthető (") + problem + QLatin1Char(')');
            return false;
        }
    if (!QDir().mkpath(targetFolder)) {
        error = QStringLiteral("A mappa nem hozható létre: ") + targetFolder;
        return false;
    }
    // Resolved only after mkpath(), since a folder that does not exist has no canonical path.
    // staysInside() compares against this form.
    const QString root = QFileInfo(targetFolder).canonicalFilePath();
    // The staging folder lies inside the target because std::rename() cannot move a file to
    // another file system.
    QTemporaryDir staging(QDir(root).filePath(QStringLiteral(".install-XXXXXX")));
    if (!staging.isValid()) {
        error = staging.errorString();
        return false;
    }

    // Everything is written into the staging folder first.
    QStringList files;
    for (const ZipReader::Entry& e : entries) {
        // The stop is asked for only in this pass; once files are being replaced, the installation
        // runs on.
        if (stop && stop()) {
            error = QStringLiteral("leállítva");
            return false;
        }
        const QString rel = ZipReader::relativePath(e.name);
        // Folder entries are not put in the list; folders in the target are made as the files need
        // them.
        if (e.folder || rel == QLatin1String(".")) {
            QDir(staging.path()).mkpath(rel);
            continue;
        }
        bool ok = false;
        const QByteArray bytes = zip.read(e.name, &ok);
        const QString path = QDir(staging.path()).filePath(rel);
        // An archive may hold a file without an entry for its folder.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        // flush() brings out write errors, such as a full disk, before any target is touched.
        if (!ok || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
            error = ok ? out.errorString() + QStringLiteral(" (") + rel + QLatin1Char(')') : zip.error();
            return false;
        }
        files.append(rel);
    }

    // Then each file replaces its target in one step.
    for (const QString& rel : std::as_const(files)) {
        const QString target = QDir(root).filePath(rel);
        const QString folder = QFileInfo(target).absolutePath();
        // mkpath() comes first because staysInside() needs an existing folder. A file does not
        // take the place of a folder.
        if (!QDir().mkpath(folder) || !staysInside(folder, root) || QFileInfo(target).isDir()) {
            error = QStringLiteral("Nem írható: ") + target;
            return false;
        }
        const QString source = QDir(staging.path()).filePath(rel);
        // QFile::rename() refuses an existing target, while the POSIX rename replaces it.
        if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0) {
            error = QStringLiteral("Nem írható: ") + target;
            return false;
        }
        // Added one by one, so after a failure the list still names the files already replaced.
        if (written)
            written->append(target);
    }
    return true;
}
