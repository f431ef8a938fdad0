#pragma once
// The program's own texts about files it cannot take as they are: folders and special files
// given as documents, binary-looking files, scrambled files that do not open, saving a
// scrambled document in clear. "%s" places are filled with fillPlaces.
#include <QString>

#include "utils/FileAccess.h"

namespace FileMessages {
// The file could not be read: m[133], the file, e[189] and the system's reason.
QString openFailed(const QString& file, const QString& reason);
// A folder, FIFO, socket or device given as a document.
QString notARegularFile(const QString& file, FileAccess::Kind kind);
// %s: the file's name, a paragraph break.
QString binaryQuestion();
// %s: the file's name, a line break.
QString wrongKey();
QString damagedScrambled(const QString& file);
QString newerScrambled(const QString& file);
QString noMemoryForKey(const QString& file);
// The cipher's library cannot be opened; its reason follows the file.
QString noCipherLibrary(const QString& file);
// The document's bar for a document scrambled the old way.
QString weakScrambling();
// The same for one opened with a typed key, which the old way cannot check.
QString weakScramblingUnchecked();
// %s: the file's name, a paragraph break.
QString saveInClearQuestion();
// Lifting read-only from a document opened the old way with a typed key. %s: the file's name,
// a paragraph break.
QString oldKeyQuestion();
// Before an old scrambled file is written in the new format. %s: the file's name, a paragraph
// break, where its old bytes are kept, a paragraph break.
QString resealQuestion();
// The copy of a file's old bytes could not be made, so the file was not written.
QString originalNotKept(const QString& place, const QString& reason);
// Saving an old scrambled document that did not change.
QString oldScrambledUnchanged(const QString& file);
} // namespace FileMessages
