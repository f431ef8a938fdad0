#pragma once
// Every file the program rewrites goes through here: the bytes are written beside the file,
// flushed to the disk and renamed over it, so a crash or a full disk leaves the old file whole.
// The temporary file (".name.nrv-XXXXXX") is locked while it is written: one left behind by a
// writer that died is unlocked, and removeStaleTemporaries takes it away.
// Every write, flush and close is checked (a buffered writer that ignores a failed flush would
// rename an empty file over the old one and report success). Permissions, owner and group of
// an existing file are kept as far as the writer may give them (the group where the owner
// cannot be kept); a symbolic link keeps pointing where it did and its target is replaced. Names that are not UTF-8 (FileNameBytes) work too.
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>

namespace AtomicFile {
// Hands the file's bytes on in as many pieces as it likes, each through `write` (false when
// that write failed); a false return leaves the old file as it was.
using Sink = std::function<bool(QByteArrayView)>;
using Producer = std::function<bool(const Sink& write)>;

// What replacing a file by a new one would lose besides its bytes: the file's other names (hard
// links keep naming the old bytes), or its group (a member of a shared file's group may write
// it, but a new file can take only a group its writer belongs to).
enum class Lost { Nothing, OtherNames, Group };

// Whether a file may be replaced by a new one although that loses its other names or group
// (Lost); refused, nothing is written and Failure::lost says why: writing in place keeps them.
enum class Replace { Always, KeepingNamesAndGroup };

// Why a write failed: the system's error number and its words, whether it was the temporary
// file beside the target that could not be made (a folder the user may not write in), and what
// a replace refused by Replace::KeepingNamesAndGroup would have lost.
struct Failure
{
    int errorNumber = 0;
    QString text;
    bool noTemporary = false;
    Lost lost = Lost::Nothing;
};

// Returns true on success; on failure `error` (when given) says why in the system's words.
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Same, for a new file with explicit permissions (e.g. 0600 for files holding secrets).
bool write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions newFilePermissions, QString* error = nullptr);
// Same, with the bytes written piece by piece: a big file never needs a second copy in memory.
bool write(const QString& path, const Producer& produce, QString* error = nullptr);
bool write(const QString& path, const Producer& produce, Failure* failure, Replace replace = Replace::Always);
// Writes over an existing file itself, for a file whose folder takes no temporary file. Not
// atomic: the caller keeps a copy of the old bytes first. Permissions, owner and links stay.
bool writeInPlace(const QString& path, const Producer& produce, Failure* failure);

// Removes the temporary files of interrupted writes of `path` that no writer holds any more;
// the number removed.
int removeStaleTemporaries(const QString& path);
// The same for the temporary files of every file in a folder.
int removeStaleTemporariesIn(const QString& folder);
} // namespace AtomicFile
