#pragma once
// vsftpd started on 127.0.0.1 on a free port with a configuration of its own, serving the
// sshd tests' user "nrvtest" with that run's random password (held and locked again as
// SshTestServer does).
// Needs root and /usr/sbin/vsftpd; unavailable() says why not, so that a test can skip. Given a
// certificate and its key (PEM), the server asks for explicit TLS before the login.
#include "SshTestServer.h"

class FtpTestServer
{
public:
    static QString unavailable()
    {
        if (::geteuid() != 0)
            return QStringLiteral("vsftpd tests need root (a test user with a password)");
        if (!QFile::exists(QStringLiteral("/usr/sbin/vsftpd")))
            return QStringLiteral("vsftpd is not installed (scripts/deps installs it)");
        return {};
    }

    // `extraConfig`: lines added to the server's configuration ("local_max_rate=65536\n", say).
    explicit FtpTestServer(const QString& certificate = {}, const QString& key = {}, const QString& extraConfig = {})
    {
        m_dir.setAutoRemove(true);
        SshTestServer::holdUser(+1);
        QDir(m_dir.path()).mkdir(QStringLiteral("empty"));
        m_port = SshTestServer::freePort();
        QFile config(m_dir.filePath(QStringLiteral("vsftpd.conf")));
        config.open(QIODevice::WriteOnly | QIODevice::Truncate);
        config.write(QStringLiteral("listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=%1\nbackground=NO\n"
                                    "anonymous_enable=NO\nlocal_enable=YES\nwrite_enable=YES\nlocal_umask=022\n"
                                    "pam_service_name=vsftpd\nuserlist_enable=NO\nchroot_local_user=NO\nseccomp_sandbox=NO\n"
                                    "isolate=NO\nisolate_network=NO\nuse_localtime=NO\nnopriv_user=nobody\nftp_username=nobody\n"
                                    "secure_chroot_dir=%2\nxferlog_enable=YES\nvsftpd_log_file=%3\nconnect_from_port_20=NO\n"
                                    "pasv_enable=YES\npasv_address=127.0.0.1\n")
                         .arg(m_port)
                         .arg(m_dir.filePath(QStringLiteral("empty")), m_dir.filePath(QStringLiteral("vsftpd.log")))
                         .toUtf8());
        if (!certificate.isEmpty())
            config.write(QStringLiteral("ssl_enable=YES\nforce_local_logins_ssl=YES\nforce_local_data_ssl=YES\nrequire_ssl_reuse=NO\n"
                                        "rsa_cert_file=%1\nrsa_private_key_file=%2\n")
                             .arg(certificate, key)
                             .toUtf8());
        config.write(extraConfig.toUtf8());
        config.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("out.log")));
        ServerWatchdog::endWithStarter(m_process);
        m_process.start(QStringLiteral("/usr/sbin/vsftpd"), {config.fileName()});
        m_process.waitForStarted();
        m_watchdog.watch(m_process.processId(), config.fileName(), QString::fromLatin1(SshTestServer::kUser),
                         SshTestServer::account().stateFile());
        for (int i = 0; i < 100 && m_process.state() == QProcess::Running; ++i) {
            if (SshTestServer::accepts(m_port)) {
                m_listening = true;
                break;
            }
            QThread::msleep(50);
        }
    }
    ~FtpTestServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(5000);
        }
        SshTestServer::holdUser(-1);
    }

    int port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running && m_listening; }
    QString log() const
    {
        QFile file(m_dir.filePath(QStringLiteral("out.log")));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
    // A login to this server as the test user.
    SshLogin login() const
    {
        SshLogin login;
        login.host = QStringLiteral("127.0.0.1");
        login.port = m_port;
        login.user = QString::fromLatin1(SshTestServer::kUser);
        login.password = SshTestServer::password();
        login.timeoutMs = 30000;
        return login;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    ServerWatchdog m_watchdog;
    int m_port = 0;
    bool m_listening = false;
};
