/*
 * Hands file names from one copy of the program to the copy already running for the same user and
 * data folder, over a local socket. Both sides derive the same path from socketPath, so listen
 * gives up when a copy answers there and send when none does. Names travel as UTF-8 behind a
 * four-byte length, written by encode and taken apart by decode. The receiving side emits
 * fileReceived for them as they become complete.
 */
#include "documents/HandOver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "utils/ProgramFolders.h"

namespace {
// A folder that belongs to this user alone, or empty when none can be had safely.
QString privateFolder()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString dir = base.isEmpty() ? QStringLiteral("/tmp/norvane-%1").arg(::getuid()) : base + QStringLiteral("/norvane");
    ::mkdir(QFile::encodeName(dir).constData(), 0700);
    struct stat st {};
    // The result of mkdir is ignored because the folder usually exists; these checks decide
    // instead. lstat does not follow a symbolic link, so a link fails the directory test.
    if (::lstat(QFile::encodeName(dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    // 077 selects the rights of group and others: 0755 leaves 055 and is narrowed to 0700, while
    // 0700 leaves 0 and is not touched.
    if ((st.st_mode & 077) != 0 && ::chmod(QFile::encodeName(dir).constData(), 0700) != 0)
        return {};
    return dir;
}

bool peerIsUs(QLocalSocket* s)
{
    struct ucred cred {};
    socklen_t len = sizeof cred;
    // The kernel supplies these credentials, not the peer. If they cannot be read, the peer counts
    // as a stranger.
    if (::getsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::getuid();
}
} // namespace

HandOverServer::HandOverServer(QObject* parent)
    : QObject(parent)
{
}

HandOverServer::~HandOverServer() = default;

QString HandOverServer::socketPath()
{
    const QString dir = privateFolder();
    if (dir.isEmpty())
        return {};
    // Copies with different data folders get different sockets and do not answer for each other.
    // The hash is cut to 12 digits, which helps as socket paths have a small length limit.
    const QByteArray folder = QFileInfo(ProgramFolders::dataDir()).absoluteFilePath().toUtf8();
    return dir + QStringLiteral("/handover-") + QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(12));
}

QByteArray HandOverServer::encode(const QStringList& names)
{
    QByteArray out;
    for (const QString& n : names) {
        const QByteArray u = n.toUtf8();
        // decode rejects both lengths and the caller then drops the connection, so one such name
        // would cost the names after it.
        if (u.isEmpty() || u.size() > kMaxName)
            continue;
        char len[4];
        // "/a" goes out as 00 00 00 02 2F 61.
        qToBigEndian<quint32>(quint32(u.size()), len);
        out.append(len, 4).append(u);
    }
    return out;
}

// Takes whole names off the front and leaves an unfinished one for the next call: a length of 5
// followed by only 2 bytes stays in the buffer, and the result is true. False means a length of 0
// or above kMaxName.
bool HandOverServer::decode(QByteArray& buffer, QStringList& names)
{
    while (buffer.size() >= 4) {
        const quint32 len = qFromBigEndian<quint32>(buffer.constData());
        if (len == 0 || len > quint32(kMaxName))
            return false;
        if (buffer.size() < qsizetype(4 + len))
            break;
        names.append(QString::fromUtf8(buffer.constData() + 4, len));
        buffer.remove(0, 4 + len);
    }
    return true;
}

bool HandOverServer::listen()
{
    const QString path = socketPath();
    if (path.isEmpty())
        return false;
    {
        // Someone answering there is the running copy.
        QLocalSocket probe;
        probe.connectToServer(path);
        // Has to come before removeServer, which would take the socket file away from a copy that
        // is still running.
        if (probe.waitForConnected(500))
            return false;
    }
    // A socket left by a copy that died; the folder alone keeps other users out.
    QLocalServer::removeServer(path);
    m_server = new QLocalServer(this);
    if (!m_server->listen(path))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, &HandOverServer::accept);
    return true;
}

void HandOverServer::accept()
{
    while (QLocalSocket* s = m_server->nextPendingConnection()) {
        if (!peerIsUs(s)) {
            s->abort();
            s->deleteLater();
            continue;
        }
        // Each connection has its own pair, shared by the two handlers below and freed when it
        // disconnects.
        auto* buffer = new QByteArray;
        auto* total = new qint64(0);
        connect(s, &QLocalSocket::readyRead, this, [this, s, buffer, total] {
            const QByteArray chunk = s->readAll();
            *total += chunk.size();
            buffer->append(chunk);
            QStringList names;
            // The buffer shrinks as names are taken, so the limit is held against the running
            // total. Names decoded from a chunk that fails are not emitted.
            if (*total > kMaxConnection || !decode(*buffer, names)) {
                // Aborting can run the disconnected handler, which deletes buffer and total, so
                // nothing may use them after this.
                s->abort();
                return;
            }
            for (const QString& n : names)
                emit fileReceived(n);
        });
        connect(s, &QLocalSocket::disconnected, this, [s, buffer, total] {
            delete buffer;
            delete total;
            // The socket is still emitting its signal here, so it is deleted later.
            s->deleteLater();
        });
    }
}

bool HandOverServer::send(const QStringList& names, int timeoutMs)
{
    const QString path = socketPath();
    if (path.isEmpty())
        return false;
    QLocalSocket s;
    s.connectToServer(path);
    if (!s.waitForConnected(timeoutMs))
        return false;
    QStringList absolute;
    for (const QString& n : names) {
        const bool url = n.contains(QLatin1String(":/")) || n.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
        // The receiver may have another working folder: "a.txt" sent from /home/x goes out as
        // "/home/x/a.txt". Addresses pass unchanged.
        absolute.append(url ? n : QFileInfo(n).absoluteFilePath());
    }
    s.write(encode(absolute));
    if (!s.waitForBytesWritten(timeoutMs))
        return false;
    s.disconnectFromServer();
    if (s.state() != QLocalSocket::UnconnectedState)
        s.waitForDisconnected(timeoutMs);
    // True means the bytes were written, not that the other copy opened the files.
    return true;
}
