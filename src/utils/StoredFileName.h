#pragma once
// File names in the program's line-based lists ("config.ini", "Data/history.lst"): a name that
// holds a line break, or the "|" that separates the history's fields, would split its line
// and could even write keys of its own. Such a name is stored as a "file://" address with
// those bytes percent-encoded; every other name is stored as it is, as before.
#include <QString>

namespace StoredFileName {
QString encode(const QString& fileName);
// A stored name back; a "file:" address becomes its path, anything else passes unchanged.
QString decode(const QString& stored);
} // namespace StoredFileName
