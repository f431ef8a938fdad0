#pragma once
// Every file the program rewrites goes through here: the bytes are written beside the file,
// flushed to the disk and renamed over it, so a crash or a full disk leaves the old file whole.
// The temporary file (".name.nrv-XXXXXX") is locked while it is written: one left behind by a
// writer that died is unlocked, and removeStaleTemporaries takes it away.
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

// Why a write failed: the system's error number and its words, and whether it was the
// temporary file beside the target that could not be made (a folder the user may not write in).
struct Failure
{
    int errorNumber = 0;
    QString text;
    bool noTemporary = false;
};

// Returns true on success; on failure `error` (when given) says why in the system's words.
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Same, for a new file with explicit permissions (e.g. 0600 for files holding secrets).
bool write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions newFilePermissions, QString* error = nullptr);
// Same, with the bytes written piece by piece: a big file never needs a second copy in memory.
bool write(const QString& path, const Producer& produce, QString* error = nullptr);
bool write(const QString& path, const Producer& produce, Failure* failure);
// Writes over an existing file itself, for a file whose folder takes no temporary file. Not
// atomic: the caller keeps a copy of the old bytes first. Permissions, owner and links stay.
bool writeInPlace(const QString& path, const Producer& produce, Failure* failure);

// Removes the temporary files of interrupted writes of `path` that no writer holds any more;
// the number removed.
int removeStaleTemporaries(const QString& path);
// The same for the temporary files of every file in a folder.
int removeStaleTemporariesIn(const QString& folder);
} // namespace AtomicFile
