/*
 * Opens the path once, checks kind and size on the descriptor, then reads to the end in 64 KiB
 * chunks. The caller's buffer is emptied first and filled only on Ok, so a failure leaves it
 * empty. Open errors become Missing, NotRegular or Unreadable, and each exit after a successful
 * open closes the descriptor.
 */
#include "utils/RegularFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

Read read(const QString& path, QByteArray* bytes, qint64 limit, QString* reason)
{
    if (bytes)
        bytes->clear();
    const auto fail = [reason](int err) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(err));
        return Read::Unreadable;
    };
    // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting for one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            return Read::Missing;
        if (err == ENXIO || err == EISDIR)
            return Read::NotRegular;
        return fail(err);
    }
    struct stat st
    {};
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        return fail(err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Read::NotRegular;
    }
    if (limit >= 0 && st.st_size > limit) {
        ::close(fd);
        return fail(EFBIG);
    }
    QByteArray data;
    data.reserve(qsizetype(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            return fail(err);
        }
        data.append(chunk, qsizetype(n));
        // The file can grow after fstat, so the limit is tested again on the bytes received: with
        // limit 10, ten bytes pass and an eleventh gives EFBIG.
        if (limit >= 0 && data.size() > limit) {
            ::close(fd);
            return fail(EFBIG);
        }
    }
    ::close(fd);
    if (bytes)
        *bytes = std::move(data);
    return Read::Ok;
}

} // namespace RegularFile
