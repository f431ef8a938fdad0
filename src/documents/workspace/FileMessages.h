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
// The document's bar for a document scrambled the old way.
QString weakScrambling();
// %s: the file's name, a paragraph break.
QString saveInClearQuestion();
} // namespace FileMessages
