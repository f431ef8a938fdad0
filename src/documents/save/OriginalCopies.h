#pragma once
// Copies of a file's old bytes, kept in the program's own folder (Data/Originals) before a save
// replaces them in a way that cannot be undone: an old scrambled file sealed anew, a file
// written in place. One copy a save, named after the file and the time.
#include <QString>

namespace OriginalCopies {
// The folder the copies go to.
QString folder();
// Where the next copy of `file` goes (not yet made).
QString placeFor(const QString& file);
// Copies `file` to `place`; false with the system's reason.
bool keep(const QString& file, const QString& place, QString& error);
} // namespace OriginalCopies
