#pragma once
// OpenSSH's sshd started on 127.0.0.1 on a free port with a host key and configuration of its
// own, for the test user "nrvtest" (created when missing), with a key of the run in the server's
// own authorized-keys file. The user's password is fresh and random for each run of tests (see
// TestAccount). Needs root and /usr/sbin/sshd; unavailable() says why not, so that a test can skip.
#include "platform/SshSubsystemChannel.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A system account that test processes running side by side (ctest -j) hold while they need it.
// The first holder of a run gives it a fresh random password, later holders read it from the
// account's state file (root's alone), and the last one to let go locks the account again. A
// holder killed before it let go leaves its entry behind: the next holder finds that process
// gone, and with no live holder left the account is locked before anything else happens, so the
// password a killed run knew never stays usable.
class TestAccount
{
public:
    explicit TestAccount(QString user) : m_user(std::move(user)), m_stateFile(QStringLiteral("/run/norvane-test-account-%1").arg(m_user)) {}

    QString user() const { return m_user; }
    QString stateFile() const { return m_stateFile; }

    // Holds the account for this process and returns its password.
    QString hold()
    {
        const Locked state(m_stateFile);
        QStringList holders = liveHolders(state.lines());
        QString password = state.lines().value(0);
        if (holders.isEmpty()) {
            lockAccount();
            password = freshPassword();
            run(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("id -u \"$1\" >/dev/null 2>&1 || useradd -m -s /bin/sh \"$1\""), QStringLiteral("sh"),
                 m_user});
            QProcess passwd;
            passwd.start(QStringLiteral("chpasswd"));
            passwd.waitForStarted();
            passwd.write((m_user + QLatin1Char(':') + password + QLatin1Char('\n')).toUtf8());
            passwd.closeWriteChannel();
            passwd.waitForFinished();
        }
        holders << holderOf(::getpid());
        state.write(QStringList{password} + holders);
        return password;
    }

    // Lets go of one hold of this process; the last holder locks the account.
    void release()
    {
        const Locked state(m_stateFile);
        QStringList holders = liveHolders(state.lines());
        holders.removeOne(holderOf(::getpid()));
        if (holders.isEmpty()) {
            lockAccount();
            state.write({});
        } else {
            state.write(QStringList{state.lines().value(0)} + holders);
        }
    }

    // What the next run does first: holders whose process is gone are dropped, and with none
    // left the account is locked and its password forgotten.
    void dropStaleHolders()
    {
        const Locked state(m_stateFile);
        const QStringList holders = liveHolders(state.lines());
        if (!holders.isEmpty()) {
            state.write(QStringList{state.lines().value(0)} + holders);
            return;
        }
        lockAccount();
        state.write({});
    }

    // "L" in passwd's status: no password opens the account.
    bool isLocked() const
    {
        QProcess status;
        status.start(QStringLiteral("passwd"), {QStringLiteral("-S"), m_user});
        status.waitForFinished(30000);
        return status.readAllStandardOutput().split(' ').value(1) == "L";
    }

    static void run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
    }

private:
    // The state file, read under an exclusive lock held until this goes.
    class Locked
    {
    public:
        explicit Locked(const QString& file)
        {
            m_fd = ::open(QFile::encodeName(file).constData(), O_CREAT | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
            ::flock(m_fd, LOCK_EX);
            QByteArray text;
            char block[4096];
            for (ssize_t got; (got = ::pread(m_fd, block, sizeof block, text.size())) > 0;)
                text.append(block, got);
            m_lines = QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        ~Locked() { ::close(m_fd); }
        const QStringList& lines() const { return m_lines; }
        // The password first, then one line per hold.
        void write(const QStringList& lines) const
        {
            const QByteArray text = lines.join(QLatin1Char('\n')).toUtf8();
            ::ftruncate(m_fd, 0);
            ::pwrite(m_fd, text.constData(), std::size_t(text.size()), 0);
        }

    private:
        int m_fd = -1;
        QStringList m_lines;
    };

    // "pid start-time": the start time tells a live holder from a later process with its number.
    static QString holderOf(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return {};
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        return QStringLiteral("%1 %2").arg(pid).arg(QString::fromLatin1(fields.value(19)));
    }
    static QStringList liveHolders(const QStringList& lines)
    {
        QStringList live;
        for (const QString& line : lines.mid(1)) {
            const QString now = holderOf(line.section(QLatin1Char(' '), 0, 0).toLongLong());
            if (!now.isEmpty() && now == line)
                live << line;
        }
        return live;
    }
    static QString freshPassword()
    {
        QByteArray bytes(24, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    }
    void lockAccount() const
    {
        run(QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("! id -u \"$1\" >/dev/null 2>&1 || passwd -l \"$1\" >/dev/null"), QStringLiteral("sh"),
             m_user});
    }

    QString m_user;
    QString m_stateFile;
};

// Ends a test server and locks its account when the test program ends, however it ends: killed
// (a timeout, SIGKILL) it runs no destructor, and its server went on listening with password
// logins for an unlocked account until the next run. A small shell of its own, outside the test
// program's process tree, waits for the end of a pipe only the program holds; then it ends the
// server (when that number is still its process, whose command line holds `mark`) and, once
// no live holder of the account is left, locks it. The server also gets SIGTERM when the thread
// that started it ends (serverProcess). Stopping the watchdog (the destructor) runs the same
// steps for a server already stopped.
class ServerWatchdog
{
public:
    ServerWatchdog() = default;
    ServerWatchdog(const ServerWatchdog&) = delete;
    ServerWatchdog& operator=(const ServerWatchdog&) = delete;
    ~ServerWatchdog() { stop(); }

    // Sets a server's process to end with the thread that starts it.
    static void endWithStarter(QProcess& server)
    {
        server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    }

    void watch(qint64 serverPid, const QString& mark, const QString& user, const QString& stateFile)
    {
        stop();
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        // Made before the fork: after it, only system calls until the shell runs.
        const QByteArray pid = QByteArray::number(serverPid), markBytes = QFile::encodeName(mark), userBytes = user.toUtf8(),
                         state = QFile::encodeName(stateFile), program = QByteArray::number(qint64(::getpid()));
        const char* argv[] = {"sh",
                              "-c",
                              kScript,
                              "norvane-test-watchdog",
                              pid.constData(),
                              markBytes.constData(),
                              userBytes.constData(),
                              state.constData(),
                              program.constData(),
                              nullptr};
        const pid_t child = ::fork();
        if (child == 0) {
            // Out of the program's session and, by a second fork, out of its process tree: what
            // ends the program (and its children) does not end the watchdog.
            ::setsid();
            if (::fork() != 0)
                ::_exit(0);
            ::dup2(ends[0], 0);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execv("/bin/sh", const_cast<char* const*>(argv));
            ::_exit(127);
        }
        ::close(ends[0]);
        if (child < 0) {
            ::close(ends[1]);
            return;
        }
        ::waitpid(child, nullptr, 0);
        m_holder = ends[1];
    }

    void stop()
    {
        if (m_holder >= 0)
            ::close(m_holder);
        m_holder = -1;
    }

private:
    // $1 the server's process, $2 a text of its command line (which a server may rewrite, keeping
    // its arguments), $3 the account, $4 its state file
    // (a password line, then "pid start-time" of each holder), $5 the test program.
    static constexpr const char* kScript = R"sh(
cat >/dev/null
# The program's files close before it is gone: until then it would still count as a holder.
i=0
while [ $i -lt 100 ] && [ -r /proc/$5/stat ] && ! sed 's/.*) //' /proc/$5/stat | grep -q '^[ZX] '; do
  sleep 0.05; i=$((i + 1))
done
if tr '\0' ' ' </proc/$1/cmdline 2>/dev/null | grep -qF -- "$2"; then
  kill -TERM "$1" 2>/dev/null
  i=0
  while [ $i -lt 50 ] && kill -0 "$1" 2>/dev/null; do sleep 0.1; i=$((i + 1)); done
  kill -KILL "$1" 2>/dev/null
fi
[ -e "$4" ] || exit 0
exec 9<>"$4"
flock 9
# (the last line has no line end)
tail -n +2 "$4" | while read -r pid start || [ -n "$pid" ]; do
  set -- $(sed 's/.*) //' /proc/$pid/stat 2>/dev/null)
  [ -n "$1" ] && [ "$1" != Z ] && [ "$1" != X ] && [ "${20}" = "$start" ] && echo live
done | grep -q live && exit 0
passwd -l "$3" >/dev/null 2>&1
: >"$4"
)sh";

    int m_holder = -1;
};

class SshTestServer
{
public:
    static constexpr const char* kUser = "nrvtest";
    static constexpr const char* kSftpServer = "/usr/lib/openssh/sftp-server";
    static QString userHome() { return QStringLiteral("/home/nrvtest"); }

    static QString unavailable()
    {
        if (::geteuid() != 0)
            return QStringLiteral("sshd tests need root (a test user with a password)");
        if (!QFile::exists(QStringLiteral("/usr/sbin/sshd")) || !QFile::exists(QStringLiteral("/usr/lib/openssh/sftp-server")))
            return QStringLiteral("openssh-server is not installed (scripts/deps installs it)");
        return {};
    }

    // `sftpSubsystem`: the command the server runs for the "sftp" subsystem (a wrapper that
    // slows it down, say); it runs as the test user. `user`: the test account served (the tests'
    // own unless a test needs one nobody else holds).
    explicit SshTestServer(QString sftpSubsystem = QString::fromLatin1(kSftpServer), const QString& user = QString::fromLatin1(kUser))
        : m_subsystem(std::move(sftpSubsystem)), m_user(user)
    {
        m_dir.setAutoRemove(true);
        QFile::setPermissions(m_dir.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                  | QFile::ExeOther);
        holdUser(+1, m_user);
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
        holdUser(-1, m_user);
    }

    int port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    // The test user's password of this run.
    static QString password() { return s_password; }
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

    static void run(const QString& program, const QStringList& arguments) { TestAccount::run(program, arguments); }

    // The test user is held while a server of this process serves it (the FTP test server too).
    static void holdUser(int change, const QString& user = QString::fromLatin1(kUser))
    {
        TestAccount& held = account(user);
        if (change > 0)
            s_password = held.hold();
        else
            held.release();
    }
    static TestAccount& account(const QString& user = QString::fromLatin1(kUser))
    {
        static std::map<QString, std::unique_ptr<TestAccount>> accounts;
        std::unique_ptr<TestAccount>& held = accounts[user];
        if (!held)
            held = std::make_unique<TestAccount>(user);
        return *held;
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
                                    "AuthorizedKeysFile %3\nStrictModes no\nPermitRootLogin no\nAllowUsers %4\n"
                                    "Subsystem sftp %5\nLogLevel ERROR\nMaxStartups 50\n")
                         .arg(m_port)
                         .arg(path(QStringLiteral("host_ed25519")), path(QStringLiteral("authorized_keys")), m_user, m_subsystem)
                         .toUtf8());
        config.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(path(QStringLiteral("sshd.log")), QIODevice::Append);
        ServerWatchdog::endWithStarter(m_process);
        m_process.start(QStringLiteral("/usr/sbin/sshd"),
                        {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), config.fileName()});
        m_process.waitForStarted();
        m_watchdog.watch(m_process.processId(), config.fileName(), m_user, account(m_user).stateFile());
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

    QString m_subsystem;
    QString m_user;
    QTemporaryDir m_dir;
    QProcess m_process;
    ServerWatchdog m_watchdog;
    int m_port = 0;
    bool m_listening = false;
    static inline QString s_password;
};
