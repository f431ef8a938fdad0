/*
 * Copies and moves files on disk and hands back an outcome with an error text instead of throwing.
 * A single copy is written under a temporary name and renamed over its target as the last step. A
 * folder copy sends its files through that same routine one by one, so a file that fails leaves
 * its error in its own entry and the rest still go on.
 */
#include "utils/CopyRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include "utils/FileAccess.h"

namespace {
// Joins names by plain concatenation, so `to` must end with a slash.
void copyFilesOf(const QString& from, const QString& to, QList<FolderFileCopy>& copies)
{
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& fi : files) {
        const QString target = to + fi.fileName();
        copies.append({fi.absoluteFilePath(), target, copyFileReplacing(fi.absoluteFilePath(), target, false)});
    }
}
} // namespace

// Copy through a temporary file beside the target, renamed over it.
FileCopyOutcome copyFileReplacing(const QString& source, const QString& target, bool failIfExists)
{
    FileCopyOutcome r;
    if (!QFileInfo(source).isFile()) {
        r.error = FileAccess::systemErrorText(ENOENT);
        return r;
    }
    if (failIfExists && QFileInfo::exists(target)) {
        r.error = FileAccess::systemErrorText(EEXIST);
        return r;
    }
    // Same folder as the target, because a rename works only within one file system: "/a/b.txt"
    // goes through "/a/.b.txt.nrvcopy".
    const QString tmp = QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName() + QStringLiteral(".nrvcopy");
    // QFile::copy refuses an existing file, so a leftover of an interrupted copy has to go first.
    QFile::remove(tmp);
    QFile src(source);
    if (!src.copy(tmp)) {
        r.error = src.errorString();
        QFile::remove(tmp);
        return r;
    }
    // std::rename replaces an existing target in one step, which QFile::rename would refuse.
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(target).constData()) != 0) {
        // Read errno before the remove below, which may change it.
        r.error = FileAccess::systemErrorText(errno);
        QFile::remove(tmp);
        return r;
    }
    r.ok = true;
    return r;
}

FileCopyOutcome moveFileTo(const QString& source, const QString& target)
{
    FileCopyOutcome r;
    if (!QFileInfo::exists(source)) {
        r.error = FileAccess::systemErrorText(ENOENT);
        return r;
    }
    if (QFileInfo::exists(target)) {
        r.error = FileAccess::systemErrorText(EEXIST);
        return r;
    }
    QFile f(source);
    r.ok = f.rename(target);
    if (!r.ok)
        r.error = f.errorString();
    return r;
}

QList<FolderFileCopy> copyFolderFileList(const QString& sourceFolder, const QString& targetFolder, bool withSubFolders,
                                         const std::atomic_bool* stop)
{
    const QString from = QDir(sourceFolder).absolutePath() + QLatin1Char('/');
    const QString to = QDir(targetFolder).absolutePath() + QLatin1Char('/');
    // The result is not looked at here: without the folder each file's own copy fails and says
    // why.
    QDir().mkpath(to);
    QList<FolderFileCopy> copies;
    copyFilesOf(from, to, copies);
    if (withSubFolders) {
        const QFileInfoList subs = QDir(from).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        for (const QFileInfo& sub : subs) {
            if (stop && *stop)
                break;
            copyFilesOf(sub.absoluteFilePath() + QLatin1Char('/'), to, copies);
        }
    }
    return copies;
}
