#pragma once
// The program keeps dialog filters in the pipe form "Description|mask;mask|Description|mask|";
// Qt's dialogs want one "Description (mask mask)" entry per pair.
#include <QString>
#include <QStringList>

// One Qt name filter per description and mask pair, in order; a pair with neither is skipped.
// "*.*" becomes "*" so that files without a dot show too; masks in the description's own
// trailing parentheses are replaced by the real ones, so no entry shows two mask lists.
QStringList qtNameFilters(const QString& pipeFilter);
// The same entries joined with ";;" for QFileDialog's static functions.
QString qtFilterString(const QString& pipeFilter);
