#include "platform/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/HandOverCodec.h"

namespace {

bool privateFolderOfOurs(const QByteArray& path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

} // namespace

long long peerUid(qintptr fd)
{
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return -1;
    return cred.uid;
}

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent)
{
}

SingleInstance::~SingleInstance()
{
    close();
}

QString SingleInstance::serverPath()
{
    const QString uid = QString::number(::getuid());
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !privateFolderOfOurs(QFile::encodeName(folder))) {
        folder = QDir::tempPath() + QStringLiteral("/norvane-") + uid;
        const QByteArray f = QFile::encodeName(folder);
        ::mkdir(f.constData(), 0700);
        if (!privateFolderOfOurs(f))
            return QString();
    }
    return folder + QStringLiteral("/NRV_IS_RUNNING-") + uid;
}

bool SingleInstance::handOver(const QStringList& parameters, int timeoutMs)
{
    const QString path = serverPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(HandOverCodec::encodeAll(parameters));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs))
            break;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool SingleInstance::listen()
{
    const QString path = serverPath();
    if (path.isEmpty())
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) {
        // A socket left by a crashed instance: nobody answers on it.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(200))
            return false;
        QLocalServer::removeServer(path);
        if (!m_server->listen(path))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return true;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::close()
{
    if (m_server)
        m_server->close();
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* s = m_server->nextPendingConnection()) {
        if (peerUid(s->socketDescriptor()) != (long long)::getuid()) {
            s->abort();
            s->deleteLater();
            continue;
        }
        m_buffers.insert(s, {});
        connect(s, &QLocalSocket::readyRead, this, [this, s] { onReadyRead(s); });
        connect(s, &QLocalSocket::disconnected, this, [this, s] {
            onReadyRead(s);
            m_buffers.remove(s);
            s->deleteLater();
            emit raiseRequested();
        });
        onReadyRead(s);
    }
}

void SingleInstance::onReadyRead(QLocalSocket* s)
{
    auto it = m_buffers.find(s);
    if (it == m_buffers.end())
        return;
    it->append(s->readAll());
    QStringList names;
    const bool ok = HandOverCodec::decode(*it, names);
    if (!names.isEmpty())
        emit namesReceived(names);
    if (!ok) {
        m_buffers.remove(s);
        s->abort();
    }
}
