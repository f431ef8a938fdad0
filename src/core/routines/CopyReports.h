#pragma once
// Copying and moving files with a report line for the display panel, and saving the
// clipboard's picture. A report line names the operation, the outcome (and the error on
// failure), the source and the target.
#include <QString>

// "copy" or "move"; 1 on success. A copy replaces the target through a temporary file, so a
// failed copy leaves an existing target whole.
int copyOrMoveFile(const QString& operation, const QString& source, const QString& target, bool failIfExists);
// Copies every file of the source folder into the target folder (created as needed), with
// `withSubFolders` also the files of its direct sub-folders into the same target; stops before
// the next sub-folder once the program closes. One report line per file, saying whether that
// copy worked.
void copyFolderFiles(const QString& sourceFolder, const QString& mask, const QString& targetFolder, QString& report, bool withSubFolders);
// The clipboard's picture into the file (writeClipboardPicture), reported; false without a
// picture on the clipboard, which reports nothing.
bool saveClipboardPicture(const QString& file);
