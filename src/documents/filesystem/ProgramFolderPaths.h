#pragma once
// Folders below the program's data folder: relative names made full, made when missing.
#include <QByteArray>
#include <QString>
#include <functional>

// A path without the program folder, "//" or ":" is taken below the program folder.
QString relativeToProgram(const QString& path);

// ensureFolder: with create, a missing folder is made with its parents first.
bool ensureFolder(const QString& path, bool create, bool relative);

// makeFolderOrWarn: the folder exists or is made; m[71] + path as a warning box otherwise.
bool makeFolderOrWarn(const QString& path);

// folderExistsOrSay: m[71] + path on the information bar (or a box) when the folder is missing.
bool folderExistsOrSay(const QString& path, bool asDialog);
