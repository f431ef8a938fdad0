#pragma once
// Settings that name a place inside the data folder are kept relative to it in the settings
// file, so that a copied or moved data folder goes on using its own files. Absolute values
// (older files, places outside the folder) are read as they are.
#include <QString>

namespace DataFolderPaths {
// Whether `path` is the data folder or lies inside it.
bool inside(const QString& path, const QString& dataFolder);
// `value` as the settings file keeps it: relative to the data folder when inside it ("./" for
// the folder itself, a trailing "/" kept), else unchanged.
QString stored(const QString& value, const QString& dataFolder);
// A stored value as the program uses it: a relative one joined to the data folder, an absolute
// or empty one unchanged.
QString resolved(const QString& value, const QString& dataFolder);
} // namespace DataFolderPaths
