#pragma once
// The program's own client of the SSH file transfer protocol, version 3, over one byte channel:
// an SSH channel running the "sftp" subsystem, or any other stream (the tests talk to OpenSSH's
// sftp-server over pipes). Every call sends its requests and waits for the answers; failures
// are thrown as RemoteError with the messages below. Transfers keep several chunk requests in
// flight, so that a round trip per chunk does not bound the speed.
//
// A download is complete only when every byte arrived: short answers are asked again, an early
// end of file is an error, and a replaced local file is written aside and swapped in at the end.
// An upload goes to a temporary remote name and is renamed over the target only when all of it
// arrived, so a broken transfer leaves the old file whole. A transfer stopped by the program's
// closing is reported as cut off, one stopped by its cancel flag as cancelled; neither as done.
#include "core/ProcessFlags.h"
#include "files/remote/SftpPacket.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ByteChannel;
class QFile;
class HostKeyApprover;
struct SshLogin;

class SftpClient
{
public:
    static constexpr std::uint32_t kProtocolVersion = 3;
    static constexpr std::uint32_t kFirstRequestId = 5;
    static constexpr std::uint32_t kDefaultBufferSize = 32768;
    static constexpr int kDefaultRequestsInFlight = 64;

    // Called after every chunk with the bytes done and the total; false stops the transfer.
    using Progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

    struct DownloadOptions
    {
        bool keepTimes = false; // the remote times become the local file's
        bool overwrite = true;  // replace the local file (swapped in when complete)
        bool append = false;    // add to the end of the local file (a resumed download)
        std::uint64_t startOffset = 0;
        Progress progress;
    };
    struct UploadOptions
    {
        bool keepTimes = false; // the local times become the remote file's
        bool create = true;     // the remote file may be created
        bool resume = false;    // continue at the end of the remote file
        std::uint64_t startOffset = 0;
        Progress progress;
    };
    struct FileTimes
    {
        std::int64_t access = 0; // Unix seconds; 0 leaves a time unchanged
        std::int64_t modification = 0;
        std::int64_t creation = 0; // version 3 has none
    };

    // The closing flag (the program's own unless given) stops transfers between chunks.
    explicit SftpClient(const std::atomic_bool* closing = &nrv::closingFlag);
    ~SftpClient();
    SftpClient(const SftpClient&) = delete;
    SftpClient& operator=(const SftpClient&) = delete;

    // Opens an SSH session with the "sftp" subsystem and starts the protocol on it.
    void connect(const SshLogin& login, HostKeyApprover& approver);
    // Starts the protocol on a channel that is already open; takes it over.
    void connect(std::unique_ptr<ByteChannel> channel);
    void disconnect();
    bool isConnected() const { return m_channel != nullptr; }

    std::uint32_t version() const { return m_version; }
    bool hasExtension(const QByteArray& name) const { return m_extensions.contains(name); }
    QString currentFolder() const { return m_currentFolder; }
    void setBufferSize(std::uint32_t size) { m_bufferSize = size; }
    void setRequestsInFlight(int count) { m_requestsInFlight = count < 1 ? 1 : count; }
    // Once set, the transfer under way stops (RemoteError::Kind::Cancelled): an upload's part is
    // removed, never renamed over the target. None: nothing but the closing stops it.
    void setCancelFlag(const std::atomic_bool* cancel) { m_cancel = cancel; }

    QString changeDir(const QString& path);
    QString currentDir() { return changeDir(QStringLiteral(".")); }
    std::vector<sftp::FileAttributes> listDir(const QString& path);
    bool fileExists(const QString& path);
    std::uint64_t fileSize(const QString& path);
    sftp::FileAttributes stat(const QString& path);
    sftp::FileAttributes linkStat(const QString& path); // a link itself, not what it names
    std::uint64_t getFile(const QString& remoteFolder, const QString& remoteName, const QString& localFile, const DownloadOptions& options);
    // The bytes go to a part beside the target, renamed over it once complete. After a success,
    // parts that uploads cut off earlier left in that folder are removed.
    std::uint64_t putFile(const QString& localFile, const QString& remoteFolder, const UploadOptions& options);
    void makeDir(const QString& path, const sftp::FileAttributes* attributes = nullptr);
    void removeDir(const QString& path);
    void deleteFile(const QString& path);
    // Without keepExisting an existing target is replaced, where the server offers that.
    void renameFile(const QString& oldPath, const QString& newPath, bool keepExisting);
    FileTimes getFileTimes(const QString& path);
    void setFileTimes(const QString& path, const FileTimes& times);

    // A remote folder and a name joined with one "/".
    static QString joinPath(const QString& folder, const QString& name);
    // ".<name>.<8 hex digits>.part": where putFile writes before the target is replaced.
    static bool isPartName(const QString& name);

private:
    struct Transfer;

    std::uint32_t nextId() { return m_nextRequestId++; }
    void send(const QByteArray& packet);
    sftp::PacketReader receive();
    sftp::PacketReader await(std::uint32_t requestId);
    sftp::PacketReader request(sftp::PacketBuilder& packet, std::uint32_t requestId);
    // Throws the caller's message for an error status (or any reply but the expected type).
    void expectStatusOk(sftp::PacketReader& reply, const QString& message);
    // Throws the message with the server's texts that follow a status code.
    [[noreturn]] static void throwStatus(sftp::PacketReader& reply, const QString& message);
    void expectType(sftp::PacketReader& reply, std::uint8_t type, const QString& message);
    // A request of one path answered by a status.
    void pathRequest(std::uint8_t type, const QString& path, const QString& message);
    QByteArray openFile(const QString& path, std::uint32_t flags, const sftp::FileAttributes& attributes);
    void closeHandle(const QByteArray& handle, const QString& path);
    void closeHandleQuietly(const QByteArray& handle, const QString& path);
    sftp::FileAttributes statHandle(const QByteArray& handle, const QString& path);
    QString realPath(const QString& path);
    sftp::FileAttributes statPath(std::uint8_t type, const QString& path);
    void setAttributes(const QString& path, const sftp::FileAttributes& attributes);
    void checkTransferState(std::uint64_t done, std::uint64_t total, const Progress& progress, const QString& name) const;
    // Closing or cancelled: no more chunks are asked for.
    bool halted() const { return (m_closing && m_closing->load()) || (m_cancel && m_cancel->load()); }
    void throwIfCancelled(std::uint64_t done, std::uint64_t total, const QString& name) const;
    // Parts of uploads that were cut off (the link dropped before they could be removed), made
    // in `folder` before the server time `before`; no other name is touched.
    void removeCutParts(const QString& folder, std::int64_t before);
    void uploadInto(const QByteArray& handle, const QString& remotePath, QFile& local, std::uint64_t remoteOffset, std::uint64_t total,
                    const UploadOptions& options, const QString& localFile);

    const std::atomic_bool* m_closing;
    const std::atomic_bool* m_cancel = nullptr;
    std::unique_ptr<ByteChannel> m_channel;
    QByteArray m_in; // received bytes not yet taken
    qsizetype m_inStart = 0;
    std::uint32_t m_version = kProtocolVersion;
    std::uint32_t m_nextRequestId = kFirstRequestId;
    std::uint32_t m_bufferSize = kDefaultBufferSize;
    int m_requestsInFlight = kDefaultRequestsInFlight;
    QString m_currentFolder = QStringLiteral(".");
    QList<QByteArray> m_extensions;
};
