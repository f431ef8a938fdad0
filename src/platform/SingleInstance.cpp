#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/HandOverCodec.h"

namespace {

// A later start that connected has this long to send its whole hand-over.
constexpr int kConnectionLimitMs = 30000;
// Simultaneous starts wait this long for their turn; a start that holds the lock longer is stuck
// and the others go on without it.
constexpr int kLockWaitMs = 30000;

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
    return int(std::max<qint64>(0, deadline.remainingTime()));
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
// thread (which is busy building the window during the start).
class SingleInstance::Server : public QThread
{
public:
    Server(SingleInstance& owner, const QString& path) : m_owner(owner), m_path(path) {}
    ~Server() override
    {
        quit();
        wait();
    }

    // Starts the thread; true once it listens.
    bool begin()
    {
        start();
        m_ready.acquire();
        return m_listening;
    }
    bool listening() const { return m_listening; }

protected:
    void run() override
    {
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        m_listening = listenOrTakeOver(server);
        m_ready.release();
        if (!m_listening)
            return;
        QObject::connect(&server, &QLocalServer::newConnection, &server, [this, &server] { serve(server); });
        exec();
        server.close(); // also removes the socket
    }

private:
    struct Connection
    {
        QByteArray buffer;
        QStringList names;
        bool answered = false;
    };

    bool listenOrTakeOver(QLocalServer& server)
    {
        if (server.listen(m_path))
            return true;
        // A socket left by a crashed instance: nobody answers on it.
        QLocalSocket probe;
        probe.connectToServer(m_path);
        if (probe.waitForConnected(1000))
            return false;
        QLocalServer::removeServer(m_path);
        return server.listen(m_path);
    }

    void serve(QLocalServer& server)
    {
        while (QLocalSocket* s = server.nextPendingConnection()) {
            if (peerUid(s->socketDescriptor()) != (long long)::getuid()) {
                s->abort();
                s->deleteLater();
                continue;
            }
            auto c = std::make_shared<Connection>();
            QObject::connect(s, &QLocalSocket::readyRead, s, [this, s, c] { read(s, *c); });
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QTimer::singleShot(kConnectionLimitMs, s, [s] {
                s->abort();
                s->deleteLater();
            });
            read(s, *c);
        }
    }

    void read(QLocalSocket* s, Connection& c)
    {
        if (c.answered) {
            s->readAll();
            return;
        }
        c.buffer += s->readAll();
        switch (HandOverCodec::decode(c.buffer, c.names)) {
        case HandOverCodec::Status::NeedMore:
            return;
        case HandOverCodec::Status::Malformed:
            // Nothing of it is taken: without an answer the sender runs a program of its own.
            s->abort();
            s->deleteLater();
            return;
        case HandOverCodec::Status::End:
            c.answered = true;
            m_owner.accept(std::exchange(c.names, {}));
            s->write(&HandOverCodec::Accepted, 1);
            s->flush();
            return;
        }
    }

    SingleInstance& m_owner;
    const QString m_path;
    QSemaphore m_ready;
    bool m_listening = false;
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
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(remaining(deadline)))
        return false;
    socket.write(HandOverCodec::encodeAll(parameters, skipped));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(remaining(deadline)))
            return false;
    // Success is the running program's answer, not bytes written: a program that is going away
    // or that refused the stream gives none.
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(remaining(deadline)))
            return false;
    char answer = 0;
    socket.getChar(&answer);
    socket.disconnectFromServer();
    return answer == HandOverCodec::Accepted;
}

bool SingleInstance::listen()
{
    if (m_path.isEmpty())
        return false;
    close();
    m_server = std::make_unique<Server>(*this, m_path);
    if (m_server->begin())
        return true;
    m_server.reset();
    return false;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->listening();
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
