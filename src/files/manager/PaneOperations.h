#pragma once
// What the file-manager pane's operations decide, apart from the pane: which entries may be
// deleted and the report of deleting them, the names a paste would overwrite, the caption of a
// paste job and the text that inserting paths puts into a document.
#include <QString>
#include <QStringList>
#include <functional>

namespace PaneOperations {

// Every entry is a file or a folder that exists, and none is "..".
bool allDeletable(const QStringList& entries);

struct DeletionReport
{
    QString line;        // header + the entries, "," between them
    bool failed = false; // some entry could not be deleted
    int failures = 0;
};
// Deletes files and removes (empty) folders in turn until `stop` says so; folders are named
// without a trailing "/".
DeletionReport deleteEntries(const QStringList& entries, const QString& header, const std::function<bool()>& stop = {});

// The names of `files` that exist as files in the folder already, one each.
QStringList nameClashes(const QStringList& files, const QString& targetFolder);

// The file clipboard as the pane keeps it: every path followed by "|".
QString clipboardText(const QStringList& files);
// The running-operations caption of a paste: the first 60 characters of the clipboard text with
// every "|" as ",".
QString pasteCaption(const QStringList& files);

struct InsertPathOptions
{
    bool relative = true;
    QString baseFolder; // the active document's folder
    QString mask = QStringLiteral("\\%s");
    QString delimiter = QStringLiteral("'");
};
// One line per entry (the current folder with a trailing "/" when there is none): relative to
// the document's folder when asked; a rooted path or an address stays as it is, any other goes
// through the mask; a path with a blank is wrapped in the delimiter.
QString insertPathText(const QStringList& entries, const QString& currentFolder, const InsertPathOptions& options);

// What inserting a file's content puts into a document: a script, PHP or style-sheet file's text
// goes on lines of its own inside its code template (45, 46, 47 from `templateBody`), any other
// text as it stands.
QString contentToInsert(const QString& fileName, const QString& text, const std::function<QString(int)>& templateBody);

} // namespace PaneOperations
