#pragma once
// Every file the program rewrites goes through here: the bytes are written beside the file,
// flushed and renamed over it, so a crash or a full disk leaves the old file whole.
// Permissions of an existing file are kept; a symbolic link keeps pointing where it did and
// its target is replaced.
#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace AtomicFile {
// Returns true on success; on failure `error` (when given) says why in the system's words.
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Same, for a new file with explicit permissions (e.g. 0600 for files holding secrets).
bool write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions newFilePermissions,
           QString* error = nullptr);
} // namespace AtomicFile
