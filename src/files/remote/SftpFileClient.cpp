/*
 * Puts the program's SFTP client behind the protocol-neutral interface by forwarding calls to one
 * SftpClient member. The login stays stored here, so connect() can be repeated, with a password
 * changed by setPassword() in between. Real conversion happens in listDir(), which turns protocol
 * attributes into RemoteEntry rows, and in download(), which splits a full path into folder and
 * name.
 */
#include "SftpFileClient.h"

#include "files/remote/FtpListing.h"

SftpFileClient::SftpFileClient(SshLogin login, HostKeyApprover& approver, const std::atomic_bool* closing)
    : m_login(std::move(login)), m_approver(approver), m_client(closing)
{}

void SftpFileClient::connect()
{
    // Dropping the old session first lets connect() also serve as a reconnect.
    m_client.disconnect();
    m_client.connect(m_login, m_approver);
}

void SftpFileClient::disconnect()
{
    m_client.disconnect();
}

QString SftpFileClient::changeDir(const QString& path)
{
    return m_client.changeDir(path);
}

QString SftpFileClient::currentDir()
{
    return m_client.currentDir();
}

QVector<RemoteEntry> SftpFileClient::listDir(const QString& folder)
{
    QVector<RemoteEntry> entries;
    for (const sftp::FileAttributes& entry : m_client.listDir(folder)) {
        // A symbolic link has a type of its own, so a link to a folder is listed as not being a
        // folder.
        RemoteEntry row{entry.name, entry.type == sftp::Folder, entry.size, entry.modificationTime};
        // The long name is an "ls -l" line: it gives the permissions, owner and group.
        RemoteEntry described;
        // If the line can't be parsed, the row is still listed, only without these three fields.
        // Name, size and time stay those of the attributes.
        if (FtpListing::parseLine(entry.longName, QDateTime::currentDateTimeUtc(), described)) {
            row.permissions = described.permissions;
            row.owner = described.owner;
            row.group = described.group;
        }
        entries.push_back(row);
    }
    return entries;
}

bool SftpFileClient::fileExists(const QString& path)
{
    return m_client.fileExists(path);
}

quint64 SftpFileClient::fileSize(const QString& path)
{
    return m_client.fileSize(path);
}

bool SftpFileClient::isFolder(const QString& path)
{
    // linkStat() looks at the link itself, so a link to a folder gives false, in line with
    // listDir().
    const sftp::FileAttributes attributes = m_client.linkStat(path);
    return sftp::typeOf(attributes.flags, attributes.permissions, attributes.longName) == sftp::Folder;
}

quint64 SftpFileClient::download(const QString& remotePath, const QString& localFile)
{
    const qsizetype slash = remotePath.lastIndexOf(QLatin1Char('/'));
    SftpClient::DownloadOptions options;
    options.keepTimes = true;
    // "/home/a.txt" has its last slash at 5 and gives "/home" and "a.txt"; "/a.txt" has it at 0,
    // where left(0) would be empty, so the root is named explicitly.
    return m_client.getFile(slash <= 0 ? QStringLiteral("/") : remotePath.left(slash), remotePath.mid(slash + 1), localFile, options);
}

quint64 SftpFileClient::upload(const QString& localFile, const QString& remoteFolder)
{
    SftpClient::UploadOptions options;
    options.keepTimes = true;
    return m_client.putFile(localFile, remoteFolder, options);
}

void SftpFileClient::makeDir(const QString& path)
{
    m_client.makeDir(path);
}

void SftpFileClient::removeDir(const QString& path)
{
    m_client.removeDir(path);
}

void SftpFileClient::deleteFile(const QString& path)
{
    m_client.deleteFile(path);
}

void SftpFileClient::rename(const QString& oldPath, const QString& newPath)
{
    // The true is keepExisting: replacing an existing target is not requested.
    m_client.renameFile(oldPath, newPath, true);
}
