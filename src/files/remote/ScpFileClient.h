#pragma once
// A remote connection's SSH session for servers without the "sftp" subsystem: files move by
// the SCP protocol ("scp -f" and "scp -t" on the server, with the modification time), and the
// folder commands are plain POSIX commands (ls, mkdir, rmdir, rm, mv, test, wc) whose every
// path is single-quoted for the shell, so a name is never read as a command. The listing is
// `ls -la` in the C locale and UTC, read like an FTP listing. Every command is a channel of a
// session of its own; the host key and login are those of SFTP.
#include "files/remote/RemoteFileClient.h"
#include "platform/SshSubsystemChannel.h"
#include "core/ProcessFlags.h"

#include <atomic>

class ScpFileClient : public RemoteFileClient
{
public:
    // The approver is asked on the calling thread; it must outlive the client.
    ScpFileClient(SshLogin login, HostKeyApprover& approver, const std::atomic_bool* closing = &nrv::closingFlag);

    void connect() override;
    void disconnect() override;
    void setPassword(const QString& password) override { m_login.password = password; }
    QString changeDir(const QString& path) override;
    QString currentDir() override;
    QVector<RemoteEntry> listDir(const QString& folder) override;
    bool fileExists(const QString& path) override;
    quint64 fileSize(const QString& path) override;
    bool isFolder(const QString& path) override;
    quint64 download(const QString& remotePath, const QString& localFile) override;
    quint64 upload(const QString& localFile, const QString& remoteFolder) override;
    void makeDir(const QString& path) override;
    void removeDir(const QString& path) override;
    void deleteFile(const QString& path) override;
    void rename(const QString& oldPath, const QString& newPath) override;

    // A path as one shell word: in single quotes, a quote inside as '\''.
    static QByteArray shellQuoted(const QString& path);

private:
    // Runs a command; its output, or RemoteError with what it wrote to stderr.
    QByteArray run(const QByteArray& command);
    // The exit status of a command that writes nothing needed.
    int status(const QByteArray& command);
    QString absolute(const QString& path) const;

    SshLogin m_login;
    HostKeyApprover& m_approver;
    const std::atomic_bool* m_closing;
    bool m_connected = false;
    QString m_current = QStringLiteral("/");
};
