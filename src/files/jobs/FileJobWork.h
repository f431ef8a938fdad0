#pragma once
// The work of the background file jobs, apart from threads and windows: each routine runs in a
// worker on plain values (paths, snapshots of lists the main thread owns) and returns what the
// end step on the main thread needs. None touches a widget or a shared list.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/jobs/JobOutcome.h"

namespace FileJobs {

// The job numbers every area queues; the numbers are those stored in settings and callers.
enum class Mode {
    DeleteFile = 1,
    RestoreMissingDocuments = 2,
    WriteText = 4,
    Rename = 10,
    DownloadLinks = 11,
    PasteFiles = 12,
    FetchUrl = 14,
    CleanProgramFiles = 15,
    MoveSavedImage = 18,
    OfflineDocsStyle = 19,
    RunShellCommand = 20,
};

// Mode 1: deletes the file when it exists (clearing a read-only mark first); `removeFolder`
// also removes its folder, which works only when the folder is empty then.
Outcome deleteFile(const QString& file, bool removeFolder);

// Mode 4: writes the text to the file in one step (the old file stays whole until the new one is
// complete): UTF-8, or with `utf16` UTF-16 little-endian with a byte-order mark, so that no
// character is lost to a legacy code page.
Outcome writeTextFile(const QString& file, const QString& text, bool utf16 = false);

// Mode 10: the file gets `newName` in its own folder; an existing file of that name is never
// replaced. A failure has no words (" ").
Outcome renameFile(const QString& source, const QString& newName);

// Mode 12: copies (`cut`: moves) every file into the folder, replacing files of the same name
// through a temporary file. A file is never copied onto itself; a cut source is deleted only
// after its copy succeeded. The first result line names the verb and the target.
Outcome pasteFiles(const QStringList& files, const QString& targetFolder, bool cut, const StopCheck& stop = {});

// Mode 18: moves the source to the target file. The target is replaced only once the source's
// bytes are safely in place; any failure is reported.
Outcome moveFile(const QString& source, const QString& target);

// Mode 19: "Modules/Offline_Docs/dark.css" or "default.css" over "style.css" below `programFolder`.
Outcome chooseOfflineDocsStyle(const QString& programFolder, bool dark);

// Mode 20: exactly five lines (verb, file, parameters, folder, show command in decimal); any
// other count does nothing. A non-numeric show command or a failed start is a failure in the
// second list. `start` gets the program and its argument list (never a shell).
struct ShellCommand
{
    QString verb;
    QString file;
    QStringList arguments;
    QString folder;
};
using ShellStarter = std::function<bool(const ShellCommand&, QString* error)>;
Outcome runShellCommand(const QStringList& lines, const ShellStarter& start);

// Mode 11: fetches every address into the folder (made when missing) under the address's last
// path part: its base name plus its extension, with "_1", "_2" ... before the extension while
// that name is taken. Addresses come from documents, so only http and https ones are fetched
// (a local path is never copied) and the name cannot leave the folder. One result line per
// address: D mark address D file D, D being `delimiter` and mark "[X]" on failure, with the
// size text after a successful fetch.
Outcome downloadLinkedFiles(const QStringList& addresses, const QString& folder, const QString& delimiter, int timeoutMs,
                            const StopCheck& stop = {});

// Mode 14: fetches the address. With a target file the body replaces it once the transfer is
// complete (a failed one leaves it as it was); without one the body comes back as the
// outcome's text, after the address on a line of its own with `addressFirst`. Only http and
// https; any failure, also an answer other than 2xx, is a failure with its reason. The
// time-out (milliseconds without progress) is read on the main thread by the caller.
Outcome fetchUrl(const QString& address, const QString& targetFile, bool addressFirst, int timeoutMs, const StopCheck& stop = {});

// The message-display line of a finished download: "<address> letöltése > target (size)", or
// "[X] <address> letöltése > Hiba".
QString downloadLogLine(const QString& address, const QString& target, const Outcome& outcome);

// Whether a download may open as a text document: a textual content type (text/*, JSON,
// XML, scripts), or no type and bytes without NUL or other control bytes of binary formats.
bool isTextContent(const QString& mimeType, QByteArrayView head);

// Mode 15, on copies of the lists taken on the main thread; `which` holds "1" or not at
// positions 1 to 4. The outcome's lines list what was removed; the kept lists come back so
// that the main thread can take them over.
struct CleanupInput
{
    QString which;
    QStringList historyFilesNotOpen;
    QStringList loadedFiles;
    QStringList reopenFiles;
    QString backupRoot;
    // The lock files of a file the program made itself; deletes them and returns their names.
    std::function<QStringList(const QString& file)> deleteLockFiles;
};
struct CleanupResult
{
    Outcome outcome;
    QStringList loadedFiles;
    QStringList reopenFiles;
    bool loadedFilesChanged = false;
    bool reopenFilesChanged = false;
};
CleanupResult cleanProgramFiles(const CleanupInput& input, const StopCheck& stop = {});

// Mode 2, on copies: for every document that no longer exists, its newest backup is moved
// into `backupFolderOf(document)` under the document's name (keeping the backup's time), unless
// a file of that name is there already. Returns the restored copies.
struct MissingDocument
{
    QString document;
    QString latestBackup; // empty when there is none
    QString backupFolder;
};
QStringList restoreMissingDocuments(const QList<MissingDocument>& documents, const StopCheck& stop = {});

// The line modes 1 and 10 report: "[Törlés] : file" or "[Átnevezés] : source > target", with
// "[X] " before and " - Hiba" (and ": " + the error unless it has no words) after on failure.
// A temporary file deleted without failure reports nothing (empty).
QString reportLine(Mode mode, const QString& source, const QString& target, const Outcome& outcome, bool temporaryDelete = false);

} // namespace FileJobs
