#pragma once
// Copying and moving files: each routine says whether it worked and why not.
#include <QList>
#include <QString>
#include <atomic>

struct FileCopyOutcome
{
    bool ok = false;
    QString error; // why it failed; empty on success
};

// A copy replaces the target through a temporary file, so a failed copy leaves an existing
// target whole. `failIfExists` refuses an existing target.
FileCopyOutcome copyFileReplacing(const QString& source, const QString& target, bool failIfExists);
// Renames the file; an existing target is never replaced.
FileCopyOutcome moveFileTo(const QString& source, const QString& target);

struct FolderFileCopy
{
    QString source;
    QString target;
    FileCopyOutcome outcome;
};
// Copies every file of the source folder into the target folder (created as needed), with
// `withSubFolders` also the files of its direct sub-folders into the same target. One entry per
// file; a set `stop` flag ends the work before the next sub-folder.
QList<FolderFileCopy> copyFolderFileList(const QString& sourceFolder, const QString& targetFolder, bool withSubFolders,
                                         const std::atomic_bool* stop = nullptr);
