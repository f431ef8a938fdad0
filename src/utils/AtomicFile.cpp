#include "utils/AtomicFile.h"

#include "utils/FileAccess.h"
#include "utils/FileNameBytes.h"

#include <QList>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {
// The bytes being written lie in ".<name>.nrv-" and six random characters beside the file.
constexpr char kTempMark[] = ".nrv-";
constexpr qsizetype kTempMarkSize = sizeof(kTempMark) - 1;
constexpr qsizetype kTempRandom = 6;

// The file a path finally names: links are followed to their target, so the link survives.
QByteArray finalTarget(const QByteArray& path)
{
    QByteArray target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st
        {};
        if (::lstat(target.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        QByteArray link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(target.constData(), link.data(), size_t(link.size()));
        if (n <= 0)
            return target;
        link.truncate(n);
        if (!link.startsWith('/')) {
            const qsizetype slash = target.lastIndexOf('/');
            link.prepend(slash >= 0 ? target.left(slash + 1) : QByteArray());
        }
        target = link;
    }
    return target;
}

// Says why in `failure` (when given); always false.
bool failed(AtomicFile::Failure* failure, int errorNumber)
{
    if (failure) {
        failure->errorNumber = errorNumber;
        failure->text = FileAccess::systemErrorText(errorNumber);
    }
    return false;
}

// Names of the temporary files of one target: ".name.nrv-" and six characters.
QByteArray temporaryPrefix(const QByteArray& base)
{
    return '.' + base.left(200) + kTempMark;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Writes big pieces through one small buffer, as cat does: a single write of a whole big text
// made the kernel fill all of its page-cache pages in one go, several times slower than
// pieces that stay in the processor's cache.
class ChunkedWriter
{
public:
    explicit ChunkedWriter(int fd) : m_fd(fd) {}
    bool write(QByteArrayView bytes)
    {
        if (bytes.size() <= kChunk)
            return writeAll(m_fd, bytes);
        m_buffer.resize(kChunk);
        for (qsizetype at = 0; at < bytes.size(); at += kChunk) {
            const qsizetype n = std::min(kChunk, bytes.size() - at);
            std::memcpy(m_buffer.data(), bytes.data() + at, size_t(n));
            if (!writeAll(m_fd, QByteArrayView(m_buffer.constData(), n)))
                return false;
        }
        return true;
    }

private:
    static constexpr qsizetype kChunk = qsizetype(128) << 10;
    int m_fd;
    QByteArray m_buffer;
};

// The file a rename replaces loses its last name there, and the system frees its cached pages
// at once: for a big file that took as long as writing it. Held open through the rename, it is
// freed when the holder closes it, which a thread of its own does after the save.
class ReplacedFile
{
public:
    ReplacedFile(bool existed, const QByteArray& path, const struct stat& st)
        : m_fd(existed && st.st_size >= kBig && st.st_nlink == 1 ? ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)
                                                                 : -1)
    {}
    ~ReplacedFile()
    {
        if (m_fd < 0)
            return;
        try {
            std::thread([fd = m_fd] { ::close(fd); }).detach();
        } catch (const std::system_error&) {
            ::close(m_fd); // no thread to spare: the save waits instead
        }
    }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

private:
    static constexpr off_t kBig = off_t(8) << 20;
    int m_fd;
};

mode_t modeOf(QFileDevice::Permissions p)
{
    mode_t m = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto& [flag, bit] : bits)
        if (p.testFlag(flag))
            m |= bit;
    return m;
}

mode_t defaultMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Every step is checked: a write or flush that fails (a full disk, a file-size limit) leaves
// the old file as it was and says why in the system's words.
// A replace that would lose `lost`, not done; always false.
bool refuseReplace(AtomicFile::Failure* failure, AtomicFile::Lost lost)
{
    if (failure) {
        failure->errorNumber = 0;
        failure->lost = lost;
        failure->text = lost == AtomicFile::Lost::OtherNames ? QStringLiteral("az állománynak más neve (kemény hivatkozása) is van")
                                                             : QStringLiteral("az állomány csoportját egy új állomány nem kaphatná meg");
    }
    return false;
}

// The old file's owner and group onto the new one: the owner only root may give; the group any
// member of it, so where the owner cannot be kept the group still is.
AtomicFile::Lost takeOwnerAndGroup(int fd, const struct stat& old)
{
    struct stat now
    {};
    if (::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return AtomicFile::Lost::Nothing;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0 || now.st_gid == old.st_gid || ::fchown(fd, uid_t(-1), old.st_gid) == 0)
        return AtomicFile::Lost::Nothing;
    return AtomicFile::Lost::Group;
}

bool writeImpl(const QString& path, const AtomicFile::Producer& produce, const QFileDevice::Permissions* perms,
               AtomicFile::Failure* failure, AtomicFile::Replace replace = AtomicFile::Replace::Always)
{
    const auto fail = [failure](int errorNumber) { return failed(failure, errorNumber); };
    const QByteArray target = finalTarget(FileNameBytes::toBytes(path));
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? target.left(slash) : slash == 0 ? QByteArray("/") : QByteArray(".");
    const QByteArray base = slash >= 0 ? target.mid(slash + 1) : target;

    struct stat old
    {};
    const bool existed = ::stat(target.constData(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode))
        return fail(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    // A write-protected file stays protected: the rename alone would not ask.
    if (existed && ::access(target.constData(), W_OK) != 0)
        return fail(errno);
    const mode_t mode = existed ? (old.st_mode & 07777) : perms ? modeOf(*perms) : defaultMode();
    const bool keepAll = existed && replace == AtomicFile::Replace::KeepingNamesAndGroup;
    if (keepAll && old.st_nlink > 1)
        return refuseReplace(failure, AtomicFile::Lost::OtherNames);

    AtomicFile::removeStaleTemporaries(FileNameBytes::fromBytes(target));
    QByteArray temp = folder + '/' + temporaryPrefix(base) + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        if (failure)
            failure->noTemporary = true;
        return fail(errno);
    }
    // Held until the file is renamed or removed: an unlocked one was left by a writer that died.
    ::flock(fd, LOCK_EX);
    const auto abandon = [&](int errorNumber) {
        ::close(fd);
        ::unlink(temp.constData());
        return fail(errorNumber);
    };
    // Before a byte is written: a replace that would lose the group is not begun.
    if (existed && takeOwnerAndGroup(fd, old) == AtomicFile::Lost::Group && keepAll) {
        abandon(EPERM);
        return refuseReplace(failure, AtomicFile::Lost::Group);
    }
    // The producer's pieces go straight to the system, each write checked.
    int writeError = 0;
    ChunkedWriter out(fd);
    const bool produced = produce([&out, &writeError](QByteArrayView part) {
        if (writeError == 0 && !out.write(part))
            writeError = errno != 0 ? errno : EIO;
        return writeError == 0;
    });
    if (!produced)
        return abandon(writeError != 0 ? writeError : ECANCELED);
    if (::fsync(fd) != 0)
        return abandon(errno);
    // After the owner's change, which clears the set-id bits.
    if (::fchmod(fd, mode) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.constData());
        return fail(e);
    }
    const ReplacedFile replaced(existed, target, old);
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int e = errno;
        ::unlink(temp.constData());
        return fail(e);
    }
    // The new name itself must reach the disk too.
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool writeInPlaceImpl(const QString& path, const AtomicFile::Producer& produce, AtomicFile::Failure* failure)
{
    const auto fail = [failure](int errorNumber) { return failed(failure, errorNumber); };
    const int fd = ::open(FileNameBytes::toBytes(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(errno);
    qint64 written = 0;
    int writeError = 0;
    ChunkedWriter out(fd);
    const bool produced = produce([&out, &writeError, &written](QByteArrayView part) {
        if (writeError == 0 && !out.write(part))
            writeError = errno != 0 ? errno : EIO;
        written += part.size();
        return writeError == 0;
    });
    int e = !produced ? (writeError != 0 ? writeError : ECANCELED) : 0;
    if (e == 0 && ::ftruncate(fd, off_t(written)) != 0)
        e = errno;
    if (e == 0 && ::fsync(fd) != 0)
        e = errno;
    if (::close(fd) != 0 && e == 0)
        e = errno;
    return e == 0 || fail(e);
}

// A temporary file no writer holds: its lock is free.
bool removeIfStale(const QByteArray& file)
{
    struct stat st
    {};
    if (::lstat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool removed = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        removed = ::unlink(file.constData()) == 0;
    ::close(fd);
    return removed;
}

// Every stale temporary file in `folder` whose name `matches`.
int removeStale(const QByteArray& folder, const std::function<bool(const QByteArray&)>& matches)
{
    DIR* d = ::opendir(folder.constData());
    if (!d)
        return 0;
    QList<QByteArray> found;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name.startsWith('.') && matches(name))
            found.append(name);
    }
    ::closedir(d);
    int removed = 0;
    for (const QByteArray& name : found)
        removed += removeIfStale(folder + '/' + name) ? 1 : 0;
    return removed;
}

AtomicFile::Producer allOf(const QByteArray& bytes)
{
    return [&bytes](const AtomicFile::Sink& out) { return bytes.isEmpty() || out(bytes); };
}
} // namespace

namespace AtomicFile {
namespace {
bool withText(bool ok, const Failure& failure, QString* error)
{
    if (!ok && error)
        *error = failure.text;
    return ok;
}
} // namespace

bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    Failure failure;
    return withText(writeImpl(path, allOf(bytes), nullptr, &failure), failure, error);
}

bool write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions newFilePermissions, QString* error)
{
    Failure failure;
    return withText(writeImpl(path, allOf(bytes), &newFilePermissions, &failure), failure, error);
}

bool write(const QString& path, const Producer& produce, QString* error)
{
    Failure failure;
    return withText(writeImpl(path, produce, nullptr, &failure), failure, error);
}

bool write(const QString& path, const Producer& produce, Failure* failure, Replace replace)
{
    return writeImpl(path, produce, nullptr, failure, replace);
}

bool writeInPlace(const QString& path, const Producer& produce, Failure* failure)
{
    return writeInPlaceImpl(FileNameBytes::fromBytes(finalTarget(FileNameBytes::toBytes(path))), produce, failure);
}

int removeStaleTemporaries(const QString& path)
{
    const QByteArray target = FileNameBytes::toBytes(path);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? target.left(slash) : slash == 0 ? QByteArray("/") : QByteArray(".");
    const QByteArray prefix = temporaryPrefix(slash >= 0 ? target.mid(slash + 1) : target);
    return removeStale(folder,
                       [&prefix](const QByteArray& name) { return name.size() == prefix.size() + kTempRandom && name.startsWith(prefix); });
}

int removeStaleTemporariesIn(const QString& folder)
{
    return removeStale(FileNameBytes::toBytes(folder), [](const QByteArray& name) {
        const qsizetype at = name.size() - kTempMarkSize - kTempRandom;
        return at > 1 && name.mid(at, kTempMarkSize) == kTempMark;
    });
}
} // namespace AtomicFile
