#include "utils/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "utils/FileAccess.h"
#include "utils/FileNameBytes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// The bytes being written lie in ".<name>.nrv-" and six random characters beside the file.
constexpr const char* kTempMark = ".nrv-";
constexpr int kTempRandom = 6;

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
bool writeImpl(const QString& path, const AtomicFile::Producer& produce, const QFileDevice::Permissions* perms, QString* error)
{
    const auto fail = [error](int errorNumber) {
        if (error)
            *error = FileAccess::systemErrorText(errorNumber);
        return false;
    };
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

    QByteArray temp = folder + '/' + '.' + base.left(200) + kTempMark + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    const auto abandon = [&](int errorNumber) {
        ::close(fd);
        ::unlink(temp.constData());
        return fail(errorNumber);
    };
    // The producer's pieces go straight to the system, each write checked.
    int writeError = 0;
    const bool produced = produce([fd, &writeError](QByteArrayView part) {
        if (writeError == 0 && !writeAll(fd, part))
            writeError = errno != 0 ? errno : EIO;
        return writeError == 0;
    });
    if (!produced)
        return abandon(writeError != 0 ? writeError : ECANCELED);
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::fchmod(fd, mode) != 0)
        return abandon(errno);
    if (existed && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        (void)!::fchown(fd, old.st_uid, old.st_gid); // only root may give the file back; others keep theirs
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.constData());
        return fail(e);
    }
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

AtomicFile::Producer allOf(const QByteArray& bytes)
{
    return [&bytes](const AtomicFile::Sink& out) { return bytes.isEmpty() || out(bytes); };
}
} // namespace

namespace AtomicFile {
bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeImpl(path, allOf(bytes), nullptr, error);
}

bool write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions newFilePermissions, QString* error)
{
    return writeImpl(path, allOf(bytes), &newFilePermissions, error);
}

bool write(const QString& path, const Producer& produce, QString* error)
{
    return writeImpl(path, produce, nullptr, error);
}

int removeLeftovers(const QString& folder, int quietSeconds)
{
    int removed = 0;
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-quietSeconds);
    const QDir dir(folder);
    const QFileInfoList candidates =
        dir.entryInfoList({QStringLiteral(".*") + QLatin1String(kTempMark) + QString(kTempRandom, QLatin1Char('?'))},
                          QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : candidates) {
        // One still written to (another copy of the program at work) has changed lately.
        if (info.lastModified().toUTC() > before)
            continue;
        if (QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}
} // namespace AtomicFile
