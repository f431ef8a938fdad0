#pragma once
// Small file and folder services every part uses: program-relative folders, the temporary
// file, background deletion, the browser-prefix and colour-name tests, the hex dump.
#include <QByteArray>
#include <QString>
#include <functional>

namespace FileHelpers {
// A path without the program folder, "//" or ":" is taken below the program folder.
QString relativeToProgram(const QString& path);
// UNCDirectoryExists: with create, a missing folder is made with its parents first.
bool UNCDirectoryExists(const QString& path, bool create, bool relative);
// NewDir: the folder exists or is made; m[71] + path as a warning box otherwise.
bool NewDir(const QString& path);
// ExtDir: m[71] + path on the information bar (or a box) when the folder is missing.
bool ExtDir(const QString& path, bool asDialog);
// SaveTmpFile: the text as UTF-16 with a byte-order mark, CR LF, in a new file of its own
// named after setting 31 ("tmp") with the extension, created exclusively in a private
// (0700) folder below `folder` (default: the program's "Data" folder).
bool SaveTmpFile(const QString& extension, const QString& text, QString& fileName, const QString& folder = QString());
// DeleteAFile: deletes in the background; with removeFolder the emptied folder goes too.
void DeleteAFile(const QString& fileName, bool removeFolder);
// Blocks until every background deletion started so far has finished (tests, shutdown).
void waitForDeletions();
// CheckPrefix: the text starts with one of the blank-separated prefixes (empty: setting 354).
bool CheckPrefix(const QString& text, const QString& prefixes = QString());
// AngolSzin: one of the 19 English colour names.
bool AngolSzin(const QString& text);
// HexDumpLines: 16 bytes a line, "XXXXXXXX: " offset (eight digits so offsets never repeat),
// the bytes, then the bytes as characters of the legacy page ("." below 32).
void HexDumpLines(const QByteArray& buffer, const std::function<void(const QString&)>& addLine);
// The system text editor for a file: $VISUAL, $EDITOR, else the desktop's handler (argv only).
bool OpenInTextEditor(const QString& fileName);
} // namespace FileHelpers
