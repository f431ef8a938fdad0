#pragma once
// Folders of the desktop by the shell's folder numbers that the stored settings use
// (documents 5, desktop 16, application data 26, pictures 39, ...). Empty when the folder has
// no counterpart here.
#include <QString>

QString SpecialFolderPath(int folderId);
