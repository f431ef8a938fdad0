#pragma once
// What a path names and reading it without surprises: a FIFO is never opened (opening one
// waits for a writer), a folder or device is named as such, and a failure carries the system's
// own reason. Names go through FileNameBytes, so names that are not UTF-8 work too.
#include <QByteArray>
#include <QString>
#include <functional>

namespace FileAccess {
enum class Kind { Missing, Regular, Directory, Fifo, Socket, CharDevice, BlockDevice, Other };

// What the path names, following symbolic links (a dangling link is Missing).
Kind kindOf(const QString& path);
inline bool isRegular(const QString& path)
{
    return kindOf(path) == Kind::Regular;
}

// Deletes a file or link, first giving the owner write permission (a read-only mark must not
// keep the program's own files behind). A path that names nothing succeeds. False with the
// system's reason in `error`, and the file keeps its permissions.
bool removeFileClearingReadOnly(const QString& path, QString* error = nullptr);

// Reads a regular file: all of it (maxBytes 0), its first maxBytes bytes, or with a negative
// maxBytes nothing (only whether it opens). False with the system's reason in `error`, and
// `kind` telling what the path named when it was no regular file.
// `progress`, when given, hears after every block how many bytes are in and the file's size;
// its false stops the read: false with `error` empty.
using ReadProgress = std::function<bool(qint64 done, qint64 size)>;
bool readRegular(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& error, Kind* kind = nullptr,
                 const ReadProgress& progress = {});

// Opens a regular file to read as readRegular does: its descriptor, which the caller closes, and
// its size; -1 with the system's reason in `error` and `kind` telling what the path named.
int openRegular(const QString& path, QString& error, qint64* size = nullptr, Kind* kind = nullptr);

// The reason an error number gives, in the program's language for the common ones ("nincs több
// szabad hely a lemezen"), else in the system's words; never empty.
QString systemErrorText(int errorNumber);
} // namespace FileAccess
