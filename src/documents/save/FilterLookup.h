#pragma once
// Look-ups in a file-dialog filter ("name|*.a; *.b|name|*.c|..."), entries counted from 1.
#include <QString>

// With an extension: the number of the first entry listing "*.<extension>" ("0" when none);
// "htm" never matches "*.html". Without: the first extension (with its dot) of entry `entry`,
// empty for "*.*" or an entry without one.
QString filterEntryLookup(const QString& filter, int entry, const QString& extension);
