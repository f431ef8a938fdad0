#pragma once
// Testing, naming and resolving files and folders. Paths use "/"; nothing here changes the
// process's current folder or a file's permissions.
#include <QString>
#include <QStringList>

// True when the path (every "?" removed, shortcuts resolved) names an existing file, not a
// folder.
bool isExistingFile(const QString& path);
// Symbolic links and ".desktop" files of Type=Link point elsewhere; other paths come back unchanged.
QString resolveShortcut(const QString& path);
// The stored target, empty when it cannot be read; non-shortcuts unchanged.
QString shortcutTarget(const QString& path);

// The names of the files in `folder` ending with `extension` (".cde"), letters ignoring case,
// sorted by name. A plain suffix test: a wildcard name filter would compile a pattern for each
// listing, and these listings run at every start.
QStringList fileNamesWithExtension(const QString& folder, QLatin1StringView extension);

// The name itself when it is a file, else the program found on PATH, else the name.
QString locateSystemProgram(const QString& name);

// A name relative to the data folder becomes absolute; `folder` adds a trailing "/".
QString absoluteFromProgramFolder(const QString& name, const QString& dataFolder, bool folder = false);
// A relative path against `base`; addresses pass unchanged.
QString absoluteFromBase(const QString& path, const QString& base);
// The path of a file as written into a page: relative to `base`, put into `mask` (setting
// 321, "%s" standing for the path) when one is given.
QString relativeInsertPath(const QString& file, const QString& base, const QString& mask, bool keep = false);
// The file lies in one of the program's definition folders below the data folder.
bool isInProgramDataFolder(const QString& file, const QString& dataFolder);
// The name itself when free, else "name_1.ext", "name_2.ext", ...
QString uniqueFileName(const QString& file);
// Writes `lines` (CR LF after each, UTF-8) to `path` unless it exists; a list the program
// ships as built-in text. False when nothing was there to write or the write failed.
bool writeLinesIfMissing(const QString& path, const QStringList& lines, QString* error = nullptr);
bool isValidPathName(const QString& path);
bool isValidFileName(const QString& name);
QString sanitizeFileName(const QString& name, bool slashesToo);
// True when the file can be written (or created) and replaced in its folder; otherwise
// `reason` says why. Never creates, truncates or deletes the file itself.
bool isFileWritable(const QString& file, QString* reason = nullptr);
// 32 upper-case hexadecimal digits; empty when the file cannot be read.
QString fileMd5(const QString& file);
// The SHA-256 digest of the file in 64 lower-case hexadecimal digits; empty when it cannot be read.
QByteArray fileSha256(const QString& file);
// The shell's special-folder numbers that stored paths and commands name.
namespace ShellFolder {
enum : int {
    Desktop = 0x00,
    Programs = 0x02,
    Documents = 0x05,
    Startup = 0x07,
    Music = 0x0D,
    Videos = 0x0E,
    DesktopDirectory = 0x10,
    Fonts = 0x14,
    AppData = 0x1A,
    LocalAppData = 0x1C,
    InternetCache = 0x20,
    Windows = 0x24,
    System = 0x25,
    ProgramFiles = 0x26,
    Pictures = 0x27,
    Profile = 0x28,
    ProgramFilesX86 = 0x2A,
};
} // namespace ShellFolder
// The folder of a special-folder number on this desktop; empty when it has none here. The
// per-user data folders follow the XDG base directories: application data (0x1A) is the
// configuration home, local application data (0x1C) the data home, where per-user program data
// lives (the program folder itself falls back to $XDG_DATA_HOME/norvane).
QString specialFolder(int csidl);
QString computerNameText();
// "Unknown" when the name cannot be had.
QString userNameText();
