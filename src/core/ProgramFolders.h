#pragma once
// Where the program keeps its files.
// The program folder holds "config.ini", "config.bck" and the marker files; it is the folder
// given by --data DIR or NORVANE_HOME, else the executable's folder when writable, else
// $XDG_DATA_HOME/norvane. An installed program (<prefix>/bin beside <prefix>/share/norvane)
// always keeps the user's files in $XDG_DATA_HOME/norvane, whoever may write to <prefix>.
// The data folder ("ApplicationPath" of section "Program" when that folder exists, else the
// program folder) holds Data/, Debug/, Spaces/, Patterns/, Modules/, ...
#include <QString>
#include <QStringList>

class ProgramFolders
{
public:
    // Picks the program folder. `explicitDir` comes from --data; empty means "not given".
    static void init(const QString& explicitDir);

    static QString programDir();
    static QString dataDir();
    static void setDataDir(const QString& dir);

    // "Data\\events.log" or "Data/events.log" -> <data folder>/Data/events.log
    static QString dataPath(const QString& relative);
    // <program folder>/<name>
    static QString programPath(const QString& name);

    // Brings the files the program ships (the repository's data/ tree, data/ beside the
    // executable, or the installed <prefix>/share/norvane) into the data folder: copies new ones
    // and replaces copies the user never changed by their new versions (ShippedFiles).
    static void installShippedFiles();
    // Copies one shipped file back when the user's copy is missing; false when it cannot be.
    static bool restoreShippedFile(const QString& relative);
    static QString shippedDataDir();
    // The installed layout's shipped data tree for a program in `executableFolder`
    // (<prefix>/share/norvane beside <prefix>/bin), or empty when the program is not installed.
    static QString installedDataDirFor(const QString& executableFolder);
    // Removes the temporary files of writes cut short (a program killed while it saved) from the
    // program folder and the data folders; the number removed.
    static int removeStaleTemporaries();

    // Where a file dialog or the file panel starts browsing: the first of `candidates` (folders or
    // files, whose folder counts) that is an existing folder other than the program's own
    // folders, else the home folder. The program's folders hold its data, not the user's files.
    static QString browseFolder(const QStringList& candidates);

    // Takes --data DIR / --data=DIR out of an argument list and returns DIR (empty if absent).
    static QString takeDataArgument(QStringList& args);
};
