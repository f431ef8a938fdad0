#pragma once
// The warning about a lock file that someone else keeps beside a document.
#include <QString>

// m[140] and e[234] with the display name, then the lock file's text (or why it could not be
// read). Empty for no lock file and for this program's own lock. A given document file takes
// precedence over `lockFile`: its lock file is named by setting 264.
QString lockFileWarning(const QString& lockFile, const QString& displayName, const QString& documentFile);
