#pragma once
// A remote connection's SFTP session: the program's own SFTP client over an SSH channel, seen
// through the protocol-neutral interface. Transfers keep the files' modification times.
#include "files/remote/RemoteFileClient.h"
#include "files/remote/SftpClient.h"
#include "platform/SshSubsystemChannel.h"

class SftpFileClient : public RemoteFileClient
{
public:
    // The approver is asked on the calling thread; it must outlive the client.
    SftpFileClient(SshLogin login, HostKeyApprover& approver, const std::atomic_bool* closing = &nrv::closingFlag);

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
    void setCancelFlag(const std::atomic_bool* flag) override
    {
        RemoteFileClient::setCancelFlag(flag);
        m_client.setCancelFlag(flag);
    }

private:
    SshLogin m_login;
    HostKeyApprover& m_approver;
    SftpClient m_client;
};
