#include "platform/FolderLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

#include "platform/SingleInstance.h"

namespace {
// What a holder writes: its computer, display and process, a line each. Read back only as text.
constexpr qsizetype kHolderBytes = 1024;

FolderLock::Holder readHolder(int fd)
{
    char buffer[kHolderBytes];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    FolderLock::Holder holder;
    if (n <= 0)
        return holder;
    const QStringList lines = QString::fromUtf8(buffer, int(n)).split(QLatin1Char('\n'));
    // Shown in a message: printable text of a sane length only.
    const auto clean = [&lines](int i) {
        QString s = i < lines.size() ? lines.at(i).left(200) : QString();
        s.removeIf([](QChar c) { return !c.isPrint(); });
        return s;
    };
    holder.computer = clean(0);
    holder.display = clean(1);
    holder.process = clean(2).toLongLong();
    return holder;
}
} // namespace

QString FolderLock::fileName()
{
    return QStringLiteral("norvane.lock");
}

FolderLock::FolderLock(const QString& folder, int waitMs)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(fileName()));
    // Not handed to the programs this one starts (user commands run long): they must not keep
    // the folder after it ends.
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        m_fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (m_fd < 0)
        return; // Unavailable: the folder takes no file of ours, nor gives one to read
    const QDeadlineTimer deadline(waitMs);
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            ::close(std::exchange(m_fd, -1));
            return; // the file system has no locks: nothing to hold
        }
        if (deadline.hasExpired()) {
            m_holder = readHolder(m_fd);
            ::close(std::exchange(m_fd, -1));
            m_state = State::Taken;
            return;
        }
        QThread::msleep(20);
    }
    m_state = State::Held;
    const QByteArray me = QSysInfo::machineHostName().toUtf8() + '\n' + SingleInstance::currentDisplay().toUtf8() + '\n'
        + QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(m_fd, 0) == 0)
        (void)!::pwrite(m_fd, me.constData(), size_t(me.size()), 0);
}

FolderLock::~FolderLock()
{
    release();
}

void FolderLock::release()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1)); // lets go of the lock
    if (m_state == State::Held)
        m_state = State::Unavailable;
}
