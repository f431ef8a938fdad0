#pragma once
// Reading a file that must be a regular file. Opening a FIFO, a device or a socket for reading
// can block for ever or never end, so the kind is checked on the opened descriptor itself
// (no window between the check and the read).
#include <QByteArray>
#include <QString>

namespace RegularFile {

enum class Read {
    Ok,
    Missing,
    NotRegular, // a folder, FIFO, device or socket
    Unreadable, // no permission, an I/O error, or larger than the limit
};

// Reads the whole file into `bytes`; `reason` gets the system's text on Unreadable.
// `limit` < 0: no limit.
Read read(const QString& path, QByteArray* bytes, qint64 limit = -1, QString* reason = nullptr);

} // namespace RegularFile
