#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/HandOverCodec.h"

// Named, not file-local: SingleInstance::Server keeps descriptors in its members.
namespace singleInstance {
// Owns one file descriptor and closes it when it goes.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd); // not retried on EINTR: on Linux the descriptor is gone either way
        m_fd = fd;
    }

private:
    int m_fd = -1;
};
} // namespace singleInstance
using singleInstance::Descriptor;

namespace {

// A later start that connected has this long to send its whole hand-over.
constexpr int kConnectionLimitMs = 30000;
// Simultaneous starts wait this long for their turn; a start that holds the lock longer is stuck
// and the others go on without it.
constexpr int kLockWaitMs = 30000;
// A socket file that exists has this long to show that somebody listens on it; after that it
// counts as left behind by a program that crashed.
constexpr int kProbeMs = 1000;
// The most a connection's bytes are read in one turn, so that every connection gets its turn.
constexpr size_t kReadChunk = 64 * 1024;

bool privateFolderOfOurs(const QByteArray& path)
{
    struct stat st
    {};
    if (::lstat(path.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

QString runtimeFolder()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !privateFolderOfOurs(QFile::encodeName(folder))) {
        folder = QDir::tempPath() + QStringLiteral("/norvane-") + QString::number(::getuid());
        const QByteArray f = QFile::encodeName(folder);
        ::mkdir(f.constData(), 0700);
        if (!privateFolderOfOurs(f))
            return QString();
    }
    return folder;
}

// Held while a start decides between handing over and becoming the instance, so that two starts
// never both find nobody and both listen, or hand over to one that is about to go.
class StartLock
{
public:
    explicit StartLock(const QString& path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0)
            return;
        const QDeadlineTimer deadline(kLockWaitMs);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
                return;
            QThread::msleep(5);
        }
    }
    ~StartLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

private:
    int m_fd = -1;
};

int remaining(const QDeadlineTimer& deadline)
{
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX));
}

// The address of the socket at `path`; false when the path does not fit into one.
bool socketAddress(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

Descriptor newSocket()
{
    return Descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

// Waits until `fd` is ready for `events` (or has failed); false when the deadline passed first.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, remaining(deadline));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

// A connection to the program serving `path`; invalid when nobody listens there.
Descriptor connectTo(const QByteArray& path, const QDeadlineTimer& deadline)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return {};
    Descriptor s = newSocket();
    if (!s.valid())
        return {};
    for (;;) {
        if (::connect(s.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || errno == EISCONN)
            return s;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN) {
            // The listener's queue is full: it is busy, not gone.
            if (deadline.hasExpired())
                return {};
            QThread::msleep(5);
            continue;
        }
        if (errno != EINPROGRESS || !waitFor(s.get(), POLLOUT, deadline))
            return {};
        int error = 0;
        socklen_t len = sizeof error;
        if (::getsockopt(s.get(), SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0)
            return {};
        return s;
    }
}

bool sendAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(fd, POLLOUT, deadline))
                return false;
        } else
            return false;
    }
    return true;
}

// The first byte the other end sends; false when it closes or the deadline passes first.
bool receiveByte(int fd, char& byte, const QDeadlineTimer& deadline)
{
    for (;;) {
        const ssize_t n = ::recv(fd, &byte, 1, 0);
        if (n == 1)
            return true;
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitFor(fd, POLLIN, deadline))
            return false;
    }
}

// Binds a new socket at `path` and listens on it. Only the owner may connect: the file's mode is
// set before the socket listens, so nobody reaches it before that.
Descriptor listenAt(const QByteArray& path, int* error)
{
    sockaddr_un address;
    if (!socketAddress(path, address)) {
        *error = ENAMETOOLONG;
        return {};
    }
    Descriptor s = newSocket();
    if (!s.valid() || ::bind(s.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        *error = errno;
        return {};
    }
    if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(s.get(), SOMAXCONN) != 0) {
        *error = errno;
        ::unlink(path.constData());
        return {};
    }
    return s;
}

} // namespace

long long peerUid(qintptr fd)
{
    struct ucred cred
    {};
    socklen_t len = sizeof cred;
    if (::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return -1;
    return cred.uid;
}

// Serves the socket from a thread of its own, so that the answer never waits for the main
// thread (which is busy building the window during the start). One poll watches the listening
// socket, every connection and a wake-up counter that tells the thread to stop, so a slow
// sender holds up nobody else.
class SingleInstance::Server
{
public:
    Server(SingleInstance& owner, const QString& path) : m_owner(owner), m_path(QFile::encodeName(path)) {}
    ~Server()
    {
        if (m_thread.joinable()) {
            const quint64 one = 1;
            while (::write(m_wake.get(), &one, sizeof one) < 0 && errno == EINTR) {}
            m_thread.join();
        }
        if (m_listener.valid()) {
            ::unlink(m_path.constData());
            m_listener.reset();
        }
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Listens (taking over a socket nobody answers on) and starts serving; false when it cannot.
    bool begin()
    {
        m_wake.reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
        if (!m_wake.valid() || !listenOrTakeOver())
            return false;
        m_thread = std::thread([this] { run(); });
        return true;
    }

private:
    struct Connection
    {
        Descriptor fd;
        QDeadlineTimer deadline{kConnectionLimitMs};
        QByteArray buffer;
        QStringList names;
        bool answered = false;
        bool done = false;
    };

    bool listenOrTakeOver()
    {
        int error = 0;
        m_listener = listenAt(m_path, &error);
        if (m_listener.valid() || error != EADDRINUSE)
            return m_listener.valid();
        // A socket left by a crashed instance: nobody answers on it.
        if (connectTo(m_path, QDeadlineTimer(kProbeMs)).valid())
            return false;
        ::unlink(m_path.constData());
        m_listener = listenAt(m_path, &error);
        return m_listener.valid();
    }

    void run()
    {
        std::vector<Connection> connections;
        std::vector<pollfd> watched;
        std::vector<char> chunk; // made on the first hand-over: most runs never get one
        for (;;) {
            watched.clear();
            watched.push_back({m_wake.get(), POLLIN, 0});
            watched.push_back({m_listener.get(), POLLIN, 0});
            QDeadlineTimer next(QDeadlineTimer::Forever);
            for (const Connection& c : connections) {
                watched.push_back({c.fd.get(), POLLIN, 0});
                next = std::min(next, c.deadline);
            }
            const int n = ::poll(watched.data(), nfds_t(watched.size()), next.isForever() ? -1 : remaining(next));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 || watched[0].revents != 0)
                return; // told to stop (the connections close with `connections`)
            for (size_t i = 0; i < connections.size(); ++i) {
                Connection& c = connections[i];
                if (watched[i + 2].revents != 0)
                    read(c, chunk);
                if (c.deadline.hasExpired())
                    c.done = true;
            }
            std::erase_if(connections, [](const Connection& c) { return c.done; });
            if (watched[1].revents != 0)
                acceptAll(connections);
        }
    }

    void acceptAll(std::vector<Connection>& connections)
    {
        for (;;) {
            Descriptor s(::accept4(m_listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (!s.valid()) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                return; // none left waiting (or no descriptor to be had: they wait for the next turn)
            }
            if (peerUid(s.get()) != (long long)::getuid())
                continue;
            connections.push_back(Connection{std::move(s)});
        }
    }

    // One read of what the connection sent; marks it done when it is to be closed.
    void read(Connection& c, std::vector<char>& chunk)
    {
        if (chunk.empty())
            chunk.resize(kReadChunk);
        const ssize_t n = ::recv(c.fd.get(), chunk.data(), chunk.size(), 0);
        if (n < 0) {
            if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
                c.done = true;
            return;
        }
        if (n == 0) {
            c.done = true; // the sender went
            return;
        }
        if (c.answered)
            return; // anything after the end record is not looked at
        c.buffer.append(chunk.data(), n);
        switch (HandOverCodec::decode(c.buffer, c.names)) {
        case HandOverCodec::Status::NeedMore:
            return;
        case HandOverCodec::Status::Malformed:
            // Nothing of it is taken: without an answer the sender runs a program of its own.
            c.done = true;
            return;
        case HandOverCodec::Status::End:
            c.answered = true;
            c.buffer.clear();
            m_owner.accept(std::exchange(c.names, {}));
            // One byte into a socket that has sent nothing yet does not block; a sender that went
            // away meanwhile gets nothing (and no signal ends this program).
            if (::send(c.fd.get(), &HandOverCodec::Accepted, 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1)
                c.done = true;
            return;
        }
    }

    SingleInstance& m_owner;
    const QByteArray m_path;
    Descriptor m_listener;
    Descriptor m_wake;
    std::thread m_thread;
};

SingleInstance::SingleInstance(const QString& programDir, QObject* parent) : QObject(parent), m_path(serverPath(programDir))
{}

SingleInstance::~SingleInstance()
{
    close();
}

QString SingleInstance::currentDisplay()
{
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty())
        return QStringLiteral("wayland:") + wayland;
    QString x = qEnvironmentVariable("DISPLAY");
    if (x.isEmpty())
        return QString();
    // ":0" and ":0.1" are screens of one display.
    const qsizetype colon = x.lastIndexOf(QLatin1Char(':'));
    const qsizetype dot = x.indexOf(QLatin1Char('.'), colon < 0 ? 0 : colon);
    if (colon >= 0 && dot > colon)
        x.truncate(dot);
    return QStringLiteral("x11:") + x;
}

QString SingleInstance::serverPath(const QString& programDir, const QString& display)
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return QString();
    QString dir = QFileInfo(programDir).canonicalFilePath();
    if (dir.isEmpty())
        dir = QDir::cleanPath(QDir(programDir).absolutePath());
    const QByteArray instance =
        QCryptographicHash::hash((dir + QLatin1Char('\n') + display).toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return folder + QStringLiteral("/NRV_IS_RUNNING-") + QString::number(::getuid()) + QLatin1Char('-') + QString::fromLatin1(instance);
}

SingleInstance::Role SingleInstance::start(const QStringList& parameters, QStringList* skipped)
{
    if (m_path.isEmpty())
        return Role::Alone;
    StartLock lock(m_path + QStringLiteral(".lock"));
    QStringList left;
    if (QFileInfo::exists(m_path) && handOver(m_path, parameters, 10000, &left)) {
        if (skipped)
            *skipped += left;
        return Role::HandedOver;
    }
    return listen() ? Role::First : Role::Alone;
}

bool SingleInstance::handOver(const QString& path, const QStringList& parameters, int timeoutMs, QStringList* skipped)
{
    if (path.isEmpty())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    const Descriptor s = connectTo(QFile::encodeName(path), deadline);
    if (!s.valid() || !sendAll(s.get(), HandOverCodec::encodeAll(parameters, skipped), deadline))
        return false;
    // Success is the running program's answer, not bytes written: a program that is going away
    // or that refused the stream gives none.
    char answer = 0;
    return receiveByte(s.get(), answer, deadline) && answer == HandOverCodec::Accepted;
}

bool SingleInstance::listen()
{
    if (m_path.isEmpty())
        return false;
    close();
    auto server = std::make_unique<Server>(*this, m_path);
    if (!server->begin())
        return false;
    m_server = std::move(server);
    return true;
}

bool SingleInstance::isListening() const
{
    return m_server != nullptr;
}

void SingleInstance::close()
{
    m_server.reset();
}

QStringList SingleInstance::takeNames()
{
    QMutexLocker lock(&m_mutex);
    return std::exchange(m_queue, {});
}

void SingleInstance::accept(const QStringList& names)
{
    if (!names.isEmpty()) {
        {
            QMutexLocker lock(&m_mutex);
            m_queue += names;
        }
        emit namesWaiting();
    }
    emit raiseRequested();
}
