#pragma once
// Every file the program rewrites goes through here: the bytes are written beside the file,
// flushed to the disk and renamed over it, so a crash or a full disk leaves the old file whole.
// Every write, flush and close is checked (a buffered writer that ignores a failed flush would
// rename an empty file over the old one and report success). Permissions and owner of an
// existing file are kept; a symbolic link keeps pointing where it did and its target is
// replaced. Names that are not UTF-8 (FileNameBytes) work too.
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>

namespace AtomicFile {
// Hands the file's bytes on in as many pieces as it likes, each through `write` (false when
// that write failed); a false return leaves the old file as it was.
using Sink = std::function<bool(QByteArrayView)>;
using Producer = std::function<bool(const Sink& write)>;

// Returns true on success; on failure `error` (when given) says why in the system's words.
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Same, for a new file with explicit permissions (e.g. 0600 for files holding secrets).
bool write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions newFilePermissions, QString* error = nullptr);
// Same, with the bytes written piece by piece: a big file never needs a second copy in memory.
bool write(const QString& path, const Producer& produce, QString* error = nullptr);

// Removes from `folder` the files a write left behind when the program was killed before it
// could rename or remove them; one changed in the last `quietSeconds` may still be in work and
// stays. Returns how many went.
int removeLeftovers(const QString& folder, int quietSeconds);
} // namespace AtomicFile
