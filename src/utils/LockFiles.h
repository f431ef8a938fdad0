#pragma once
// Lock files that other programs (or another copy of this one) keep beside a document.
#include <QString>

// The lock file of a document by the pattern of setting 264 (default ".~lock.|#", "|" standing
// for the document's file name); empty when the document has no folder.
QString LockFileNameFor(const QString& documentFile);

// The warning to show when the document is locked by someone else: m[140] and e[234] with the
// display name, then the lock file's text. Empty for no lock file or for this program's own
// lock (same computer and user, and this program's path in it). A lock file that exists but
// cannot be read gives a warning that says so. A given document file takes precedence over
// `lockFile`.
QString LockFileWarning(const QString& lockFile, const QString& displayName, const QString& documentFile);
