#pragma once
// Testing, naming, opening and resolving files and folders. Paths use "/"; nothing here
// changes the process's current folder or a file's permissions.
#include <QString>

// True when the path (every "?" removed, shortcuts resolved) names an existing file, not a
// folder. A message, when given, is shown for a missing file. There are no drive letters to
// reconnect on Linux, so `offerReconnect` has no effect.
bool FileExistsCheck(const QString& path, const QString& message = {}, bool offerReconnect = false);
// Symbolic links and ".desktop" files of Type=Link point elsewhere; other paths come back unchanged.
QString ResolveShortcut(const QString& path);
// The stored target, empty when it cannot be read; non-shortcuts unchanged.
QString ShortcutTarget(const QString& path);

// Opens web addresses (and the prefixes of settings 354 and 355) and existing documents with
// the desktop's handler. A program runs only when `allowRun` is set by a command whose job is
// running it; its parameters are its argument list, never a shell line. Result above 32 on
// success, 0 when refused, queued or failed. The show command is a hint the desktop ignores.
int OpenOrRun(const QString& target, const QString& parameters = {}, const QString& folder = {}, int showCommand = 1,
              bool queued = false, bool allowRun = false);
// Reveals a file (selected) or folder in the file manager, else opens its folder.
void ShowInExplorer(const QString& path);

// Folder of the active saved document, else the data folder; `keep` keeps one trailing "/".
// `slashes` is accepted for callers: separators are "/" already.
QString DocumentBaseDir(bool slashes = false, bool keep = true);
// The remote folder address ("user@host:/path/") of a remote working copy, else DocumentBaseDir.
QString DocumentFolderOrRemote(bool slashes, bool keep, bool localOnly);
// A name relative to the data folder becomes absolute; `folder` adds a trailing "/".
QString AbsoluteFromProgramDir(const QString& name, bool folder = false);
// A relative path against `base` (default: the document folder); addresses pass unchanged.
QString AbsoluteFromBase(const QString& path, const QString& base = {});
// The path of a file as written into a page, through the mask of setting 321.
QString RelativeInsertPath(const QString& file, const QString& base = {}, bool keep = false);
// The file lies in one of the program's definition folders below the data folder.
bool InProgramDataFolder(const QString& file);
// The name itself when free, else "name_1.ext", "name_2.ext", ...
QString UniqueFileName(const QString& file);
bool IsValidPathName(const QString& path);
bool IsValidFileName(const QString& name);
QString SanitizeFileName(const QString& name, bool slashesToo);
// True when the file can be written (or created) and replaced in its folder. Never creates,
// truncates or deletes the file itself.
bool TestFileWritable(const QString& file, const QString& message = {});
// 32 upper-case hexadecimal digits; empty when the file cannot be read.
QString FileMD5(const QString& file);
// Windows folder numbers (CSIDL) mapped to the desktop's folders; empty when unknown.
QString GetSpecialFolder(int csidl);
QString GetComputerNameText();
// "Unknown" when the name cannot be had.
QString GetUserNameText();
