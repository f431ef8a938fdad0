#pragma once
// What a remote connection needs of a file-transfer protocol: one session to a site, its current
// folder, listings and whole-file transfers. SFTP and FTP each provide it; the connection's
// commands, queue, logging and working copies are the same for both. Every call blocks and
// throws RemoteError with a Hungarian message when it fails.
#include "platform/ByteChannel.h"

#include <QString>
#include <QVector>

#include <atomic>

struct RemoteEntry
{
    QString name;
    bool folder = false;
    quint64 size = 0;
    qint64 modified = 0; // Unix seconds, UTC
    QString permissions; // "drwxr-xr-x" where the server tells
    QString owner;
    QString group;
};

class RemoteFileClient
{
public:
    virtual ~RemoteFileClient() = default;

    virtual void connect() = 0;
    virtual void disconnect() = 0;
    // The password of the next connect (one the site refused was typed again).
    virtual void setPassword(const QString& password) = 0;
    // Makes `path` (absolute, or relative to the current folder) current; returns it absolute.
    virtual QString changeDir(const QString& path) = 0;
    // Asks the server, so a lost session shows here.
    virtual QString currentDir() = 0;
    virtual QVector<RemoteEntry> listDir(const QString& folder) = 0;
    virtual bool fileExists(const QString& path) = 0;
    virtual quint64 fileSize(const QString& path) = 0;
    // A link is not followed: removing a link removes the link.
    virtual bool isFolder(const QString& path) = 0;
    // The whole file or an error; a partly received file never replaces `localFile`.
    virtual quint64 download(const QString& remotePath, const QString& localFile) = 0;
    // Into the remote folder under the local file's name; the old remote file stays whole until
    // every byte arrived.
    virtual quint64 upload(const QString& localFile, const QString& remoteFolder) = 0;
    virtual void makeDir(const QString& path) = 0;
    virtual void removeDir(const QString& path) = 0;
    virtual void deleteFile(const QString& path) = 0;
    virtual void rename(const QString& oldPath, const QString& newPath) = 0;

    // A flag that, once set, stops the transfer under way between its chunks, as the program's
    // closing does: an upload's part is taken off the server (the old file stays as it was), a
    // download replaces nothing, and the call throws RemoteError of kind Cancelled. The owner
    // keeps the flag alive while the client is used; none: nothing cancels.
    virtual void setCancelFlag(const std::atomic_bool* flag) { m_cancel = flag; }

protected:
    bool cancelled() const { return m_cancel && m_cancel->load(); }
    const std::atomic_bool* cancelFlag() const { return m_cancel; }

private:
    const std::atomic_bool* m_cancel = nullptr;
};
