#pragma once
// Which backups a document gets and where each copy goes. Pure rules over the settings, the
// document's state and the files of its backup folder.
#include <QString>
#include <atomic>

namespace BackupPlan {
enum class Kind { Normal, LastCopy, ForCompare };

// The extension (without its dot, with case) is one of the space-separated words of the list.
bool isExcepted(const QString& file, const QString& exceptions);

struct DocumentState
{
    bool savedToFile = false;
    bool changedSinceBackup = false;
    bool modified = false;
    bool ownAutoBackup = false; // its history row asks for timed backups ("1" in column 9)
};
struct Settings
{
    bool autoBackup = true; // timed backups of every file
    bool createLast = true; // the last-copy timer's copies
    QString exceptions;
};
// A normal copy: every call on request; a timed one only for a document changed since its
// last backup and modified, with timed backups on for it and its extension not excepted.
bool wantsNormal(const DocumentState& d, bool timed, const Settings& s, const QString& file);
// A last copy: a changed document (modified, unless asked for), the last copies on and its
// extension not excepted.
bool wantsLastCopy(const DocumentState& d, bool timed, const Settings& s, const QString& file);

struct Target
{
    QString path;    // empty: no copy (the search was stopped)
    int number = -1; // the copy's number; -1 for any other name
};
// folder ends with "/". A normal copy takes the file's own name first, then the smallest free
// number followed by the extension; the search ends early when `stop` turns true.
Target choose(const QString& folder, const QString& file, Kind kind, const std::atomic_bool* stop = nullptr);
// The name of the copy kept for a later comparison: "compare" and the extension. It has a name
// of its own so that it never replaces the first copy.
QString compareCopyName(const QString& file);
// The newest normal copy in the folder (the file's own name or a numbered one) by its time,
// a later number winning a tie; empty when there is none. `except` is left out.
QString newestCopy(const QString& folder, const QString& file, const QString& except = QString());
} // namespace BackupPlan
