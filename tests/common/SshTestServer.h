#pragma once
// OpenSSH's sshd started on 127.0.0.1 on a free port with a host key and configuration of its
// own, for the test user "nrvtest" (created when missing; every test process sets the same
// test-only password, under a lock, since ctest runs them side by side, and the last one locks
// it again), with a key of the run in the server's own authorized-keys file. Needs root and /usr/sbin/sshd; unavailable() says
// why not, so that a test can skip.
#include "platform/SshSubsystemChannel.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdlib>

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/file.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class SshTestServer
{
public:
    static constexpr const char* kUser = "nrvtest";
    static constexpr const char* kPassword = "nrvtest-only-5120";
    static QString userHome() { return QStringLiteral("/home/nrvtest"); }

    static QString unavailable()
    {
        if (::geteuid() != 0)
            return QStringLiteral("sshd tests need root (a test user with a password)");
        if (!QFile::exists(QStringLiteral("/usr/sbin/sshd")) || !QFile::exists(QStringLiteral("/usr/lib/openssh/sftp-server")))
            return QStringLiteral("openssh-server is not installed (scripts/deps installs it)");
        return {};
    }

    SshTestServer()
    {
        m_dir.setAutoRemove(true);
        QFile::setPermissions(m_dir.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                  | QFile::ExeOther);
        holdUser(+1);
        QDir().mkpath(QStringLiteral("/run/sshd"));
        run(QStringLiteral("ssh-keygen"),
            {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"), QString(), QStringLiteral("-f"),
             clientKey()});
        QFile::copy(clientKey() + QStringLiteral(".pub"), path(QStringLiteral("authorized_keys")));
        QFile::setPermissions(clientKey(), QFile::ReadOwner | QFile::WriteOwner);
        m_port = freePort();
        newHostKey();
        start();
    }
    ~SshTestServer()
    {
        stop();
        holdUser(-1);
    }

    int port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    QString password() const { return QString::fromLatin1(kPassword); }
    // A password login to this server as the test user.
    SshLogin login(const QString& knownHostsFile) const
    {
        SshLogin login;
        login.host = QStringLiteral("127.0.0.1");
        login.port = m_port;
        login.user = QString::fromLatin1(kUser);
        login.password = password();
        login.timeoutMs = 30000;
        login.knownHostsFile = knownHostsFile;
        return login;
    }
    QString clientKey() const { return path(QStringLiteral("client_ed25519")); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    bool running() const { return m_process.state() == QProcess::Running && m_listening; }
    QString log() const { return QString::fromUtf8(readAll(path(QStringLiteral("sshd.log")))); }

    // A new host key, as when a server is reinstalled; takes effect at the next start.
    void newHostKey()
    {
        QFile::remove(path(QStringLiteral("host_ed25519")));
        QFile::remove(path(QStringLiteral("host_ed25519.pub")));
        run(QStringLiteral("ssh-keygen"),
            {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"), QString(), QStringLiteral("-f"),
             path(QStringLiteral("host_ed25519"))});
    }
    void restart()
    {
        stop();
        start();
    }

    // A folder of the test user's home for one test, owned by the user; removed by the caller.
    QString makeUserFolder(const QString& name) const
    {
        const QString folder = userHome() + QLatin1Char('/') + name;
        run(QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("rm -rf \"$1\" && mkdir -p \"$1\" && chown nrvtest: \"$1\""), QStringLiteral("sh"),
             folder});
        return folder;
    }

    // Also used by the FTP test server, which serves the same test user.
    static void run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
    }

    // The test user's password is set while some test process holds the user and locked again
    // when the last one lets go, so that no other sshd of the machine takes the known password.
    static void holdUser(int change)
    {
        const int lock = ::open("/tmp/norvane-nrvtest.lock", O_CREAT | O_RDWR, 0600);
        ::flock(lock, LOCK_EX);
        char text[16] = {};
        const ssize_t got = ::pread(lock, text, sizeof text - 1, 0);
        const int holders = std::max(0, (got > 0 ? std::atoi(text) : 0) + change);
        if (change > 0) {
            run(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("id -u nrvtest >/dev/null 2>&1 || useradd -m -s /bin/sh nrvtest")});
            QProcess passwd;
            passwd.start(QStringLiteral("chpasswd"));
            passwd.waitForStarted();
            passwd.write(QByteArray("nrvtest:") + kPassword + '\n');
            passwd.closeWriteChannel();
            passwd.waitForFinished();
        } else if (holders == 0) {
            run(QStringLiteral("passwd"), {QStringLiteral("-l"), QStringLiteral("nrvtest")});
        }
        const QByteArray count = QByteArray::number(holders);
        ::ftruncate(lock, 0);
        ::pwrite(lock, count.constData(), std::size_t(count.size()), 0);
        ::close(lock);
    }

    static QByteArray readAll(const QString& name)
    {
        QFile file(name);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    static int freePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(fd);
        return ntohs(address.sin_port);
    }

    static bool accepts(int port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

private:
    void start()
    {
        QFile config(path(QStringLiteral("sshd_config")));
        config.open(QIODevice::WriteOnly | QIODevice::Truncate);
        config.write(QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nPidFile none\nUsePAM no\n"
                                    "PasswordAuthentication yes\nKbdInteractiveAuthentication no\nPubkeyAuthentication yes\n"
                                    "AuthorizedKeysFile %3\nStrictModes no\nPermitRootLogin no\nAllowUsers nrvtest\n"
                                    "Subsystem sftp /usr/lib/openssh/sftp-server\nLogLevel ERROR\nMaxStartups 50\n")
                         .arg(m_port)
                         .arg(path(QStringLiteral("host_ed25519")), path(QStringLiteral("authorized_keys")))
                         .toUtf8());
        config.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(path(QStringLiteral("sshd.log")), QIODevice::Append);
        m_process.start(QStringLiteral("/usr/sbin/sshd"),
                        {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), config.fileName()});
        m_process.waitForStarted();
        m_listening = false;
        for (int i = 0; i < 100 && m_process.state() == QProcess::Running; ++i) {
            if (accepts(m_port)) {
                m_listening = true;
                break;
            }
            QThread::msleep(50);
        }
    }
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(5000);
        }
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    bool m_listening = false;
};
