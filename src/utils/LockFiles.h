#pragma once
// Lock files that other programs (or another copy of this one) keep beside a document.
#include <QString>

// The lock file of a document by `pattern` (setting 264, such as ".~lock.|#", "|" standing for
// the document's file name); empty when the document has no folder.
QString lockFileNameFor(const QString& documentFile, const QString& pattern);

struct LockFileState
{
    enum Kind { None, Own, Foreign, Unreadable };
    Kind kind = None;
    QString text; // the lock file's text (Foreign), or why it could not be read (Unreadable)
};
// None for no lock file; Own for this program's own lock (same computer and user, and this
// program's path in it).
LockFileState inspectLockFile(const QString& lockFile);
