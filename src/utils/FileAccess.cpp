#include "utils/FileAccess.h"

#include "utils/FileNameBytes.h"
#include "utils/ParallelParts.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileAccess {

namespace {
Kind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::Regular;
    if (S_ISDIR(mode))
        return Kind::Directory;
    if (S_ISFIFO(mode))
        return Kind::Fifo;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    if (S_ISCHR(mode))
        return Kind::CharDevice;
    if (S_ISBLK(mode))
        return Kind::BlockDevice;
    return Kind::Other;
}
} // namespace

Kind kindOf(const QString& path)
{
    struct stat st
    {};
    if (path.isEmpty() || ::stat(FileNameBytes::toBytes(path).constData(), &st) != 0)
        return Kind::Missing;
    return kindOfMode(st.st_mode);
}

int openRegular(const QString& path, QString& error, qint64* size, Kind* kind)
{
    if (kind)
        *kind = Kind::Missing;
    if (path.isEmpty()) {
        error = systemErrorText(ENOENT);
        return -1;
    }
    // Non-blocking: a FIFO opens at once instead of waiting for a writer, and is refused below.
    const int fd = ::open(FileNameBytes::toBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int e = errno;
        if (kind && e != ENOENT)
            *kind = kindOf(path);
        error = systemErrorText(e);
        return -1;
    }
    struct stat st
    {};
    if (::fstat(fd, &st) != 0) {
        error = systemErrorText(errno);
        ::close(fd);
        return -1;
    }
    if (kind)
        *kind = kindOfMode(st.st_mode);
    if (!S_ISREG(st.st_mode)) {
        error = systemErrorText(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        ::close(fd);
        return -1;
    }
    if (size)
        *size = qint64(st.st_size);
    return fd;
}

namespace {
// From this size on a file is read in parts, up to this many.
constexpr qint64 kPartsFrom = qint64(4) << 20;
constexpr int kMostParts = 4;

// All `size` bytes of the file into `bytes`, in parts read side by side; false, with `bytes`
// empty, when the file is too small for it or a part came short or failed (the caller reads it
// as usual then, and meets the failure itself).
bool readInParts(int fd, qint64 size, QByteArray& bytes)
{
    if (size < kPartsFrom || size > qint64(std::numeric_limits<qsizetype>::max() / 2))
        return false;
    const int parts = std::min(kMostParts, ParallelParts::count(std::size_t(size), std::size_t(1) << 20));
    bytes.resize(qsizetype(size));
    std::atomic<bool> whole{true};
    ParallelParts::runRanges(std::size_t(size), parts, [&](int, std::size_t from, std::size_t to) {
        auto at = qint64(from);
        const auto end = qint64(to);
        while (at < end && whole.load(std::memory_order_relaxed)) {
            const ssize_t n = ::pread(fd, bytes.data() + at, std::size_t(end - at), off_t(at));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                whole.store(false);
            else
                at += n;
        }
    });
    if (!whole.load())
        bytes.clear();
    return whole.load();
}
} // namespace

bool readRegular(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& error, Kind* kind, const ReadProgress& progress)
{
    bytes.clear();
    qint64 fileSize = 0;
    const int fd = openRegular(path, error, &fileSize, kind);
    if (fd < 0)
        return false;
    if (maxBytes < 0) {
        ::close(fd);
        return true;
    }
    // Read to the end whatever the size says: files of /proc report 0 and have content.
    const qint64 limit = maxBytes > 0 ? maxBytes : std::numeric_limits<qint64>::max();
    constexpr qint64 kBlock = 1 << 20;
    // Room for the last, empty read too: growing a big buffer at its end would copy all of it.
    if (fileSize > 0)
        bytes.reserve(qsizetype(std::min<qint64>(fileSize, limit) + std::min<qint64>(kBlock, limit)));
    // A big file whose reading nobody follows is read in parts side by side: the copy into fresh
    // memory costs mostly the first touch of its pages, and that spreads over cores. Whatever
    // the file holds beyond its size is then read on as usual.
    if (!progress && fileSize <= limit && readInParts(fd, fileSize, bytes) && ::lseek(fd, fileSize, SEEK_SET) != fileSize)
        bytes.clear();
    while (qint64(bytes.size()) < limit) {
        const qint64 want = std::min(kBlock, limit - qint64(bytes.size()));
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(want));
        const ssize_t n = ::read(fd, bytes.data() + at, size_t(want));
        if (n < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (n < 0) {
            error = systemErrorText(errno);
            ::close(fd);
            bytes.clear();
            return false;
        }
        bytes.resize(at + qsizetype(n));
        if (n == 0)
            break;
        if (progress && !progress(qint64(bytes.size()), qint64(fileSize))) {
            ::close(fd);
            bytes.clear();
            error.clear();
            return false;
        }
    }
    ::close(fd);
    return true;
}

namespace {
// The reasons a file operation meets most, in the program's language: the system's own words
// are English on most machines.
QString hungarianReason(int errorNumber)
{
    switch (errorNumber) {
    case EACCES:
        return QStringLiteral("nincs hozzá jogosultságod");
    case EPERM:
        return QStringLiteral("a művelet nem engedélyezett");
    case EROFS:
        return QStringLiteral("a fájlrendszer csak olvasható");
    case ENOSPC:
        return QStringLiteral("nincs több szabad hely a lemezen");
    case EDQUOT:
        return QStringLiteral("elfogyott a lemezkvótád");
    case EFBIG:
        return QStringLiteral("az állomány túl nagy ehhez a fájlrendszerhez");
    case EIO:
        return QStringLiteral("bemeneti/kimeneti hiba (a lemez vagy a kapcsolat hibája)");
    case ENOENT:
        return QStringLiteral("nincs ilyen állomány vagy könyvtár");
    case EEXIST:
        return QStringLiteral("már létezik ilyen nevű állomány");
    case ENOTDIR:
        return QStringLiteral("az elérési út egy része nem könyvtár");
    case EISDIR:
        return QStringLiteral("a név egy könyvtárat jelöl");
    case ENAMETOOLONG:
        return QStringLiteral("túl hosszú az állomány neve");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("az állományt egy másik program használja");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("túl sok állomány van nyitva");
    case ELOOP:
        return QStringLiteral("túl sok egymásra mutató hivatkozás");
    case EINVAL:
        return QStringLiteral("érvénytelen kérés (az elem nem közönséges állomány)");
    case ENOMEM:
        return QStringLiteral("nincs elég memória");
    default:
        return {};
    }
}
} // namespace

QString systemErrorText(int errorNumber)
{
    if (QString reason = hungarianReason(errorNumber); !reason.isEmpty())
        return reason;
    char buffer[256] = {};
    // The GNU strerror_r returns the text, which need not be in the buffer.
    const char* text = ::strerror_r(errorNumber, buffer, sizeof buffer);
    const QString t = QString::fromLocal8Bit(text ? text : buffer).trimmed();
    return t.isEmpty() ? QStringLiteral("rendszerhiba: %1").arg(errorNumber) : t;
}

bool removeFileClearingReadOnly(const QString& path, QString* error)
{
    const QByteArray name = FileNameBytes::toBytes(path);
    struct stat st
    {};
    if (::lstat(name.constData(), &st) != 0)
        return true;
    const bool madeWritable =
        !S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR) && ::chmod(name.constData(), (st.st_mode & 07777) | S_IWUSR) == 0;
    if (::unlink(name.constData()) == 0)
        return true;
    const int reason = errno;
    if (madeWritable)
        ::chmod(name.constData(), st.st_mode & 07777); // a file that stays keeps its read-only mark
    if (error)
        *error = systemErrorText(reason);
    return false;
}

} // namespace FileAccess
