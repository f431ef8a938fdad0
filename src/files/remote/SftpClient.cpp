/*
 * Speaks SFTP over a byte channel: requests are built under an id from nextId(), and answers are
 * matched to them by that id. Single operations send one packet and wait in request(), while
 * getFile() and uploadInto() keep several requests in flight and do their own matching. They share
 * one channel, one receive buffer and one id sequence, so an abandoned call can leave answers
 * behind, which later calls drop. connect() must succeed first; without a channel, send() and
 * receive() throw an error of kind Closed. A download that replaces a file, and an upload that
 * does not resume, normally write beside the target and swap the result in when complete.
 */
#include "SftpClient.h"

#include "platform/ByteChannel.h"
#include "platform/SshSubsystemChannel.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>

#include <map>

using namespace sftp;

namespace {

// Larger packets than any server sends for 32 KiB chunks are refused before allocation.
constexpr std::uint32_t kLargestPacket = 4u << 20;
// The least room offered to one channel read, so that several packets can arrive in one call;
// receive() keeps the surplus.
constexpr qsizetype kReceiveChunk = 256 * 1024;

QString number(std::uint64_t value)
{
    return QString::number(value);
}

// A zero time counts as not given, and UTIME_OMIT leaves that stamp untouched. With access 0 and
// modification 1700000000, the modification time alone changes.
void setLocalTimes(const QString& localFile, std::int64_t access, std::int64_t modification)
{
    struct timespec times[2] = {};
    times[0].tv_sec = access;
    times[0].tv_nsec = access == 0 ? UTIME_OMIT : 0;
    times[1].tv_sec = modification;
    times[1].tv_nsec = modification == 0 ? UTIME_OMIT : 0;
    if (::utimensat(AT_FDCWD, QFile::encodeName(localFile).constData(), times, 0) != 0)
        throw RemoteError(QStringLiteral("A fájl időpontjai nem állíthatók be: ") + localFile);
}

// The local side of a download: a replaced file is written aside and swapped in when complete.
class LocalTarget
{
public:
    // There are three ways to open. Overwriting without appending uses a QSaveFile; appending
    // keeps the present content and writes behind it; with neither flag NewOnly makes the open
    // fail if the file exists.
    LocalTarget(const QString& path, bool overwrite, bool append) : m_path(path)
    {
        if (overwrite && !append) {
            m_saveFile = std::make_unique<QSaveFile>(path);
            m_device = m_saveFile.get();
            m_device->open(QIODevice::WriteOnly);
        } else {
            m_file = std::make_unique<QFile>(path);
            m_device = m_file.get();
            m_device->open(append ? QIODevice::ReadWrite : QIODevice::WriteOnly | QIODevice::NewOnly);
            m_base = append ? m_file->size() : 0;
        }
        if (!m_device->isOpen())
            throw RemoteError(QStringLiteral("A helyi fájl nem írható: %1 (%2)").arg(path, m_device->errorString()));
    }
    // A save file still open here was not committed, so its data is discarded and the old file
    // stays. A plain file keeps what was written to it.
    ~LocalTarget()
    {
        if (m_saveFile && m_device->isOpen())
            m_saveFile->cancelWriting();
    }
    // Writes bytes at an offset counted from where this download began.
    void writeAt(std::uint64_t offset, QByteArrayView bytes)
    {
        // Answers can arrive out of order, so the position is worked out for each write and the
        // seek is skipped when the device already stands there. Appending to a 1000-byte file puts
        // offset 0 at 1000.
        const qint64 position = m_base + qint64(offset);
        if ((m_device->pos() != position && !m_device->seek(position)) || m_device->write(bytes.data(), bytes.size()) != bytes.size())
            throw RemoteError(QStringLiteral("A helyi fájl nem írható: %1 (%2)").arg(m_path, m_device->errorString()));
    }
    void finish()
    {
        // Buffered data is flushed first, so a full disk shows up here as a failure; for a save
        // file, commit() and with it the swap are then not reached.
        const bool ok = m_saveFile ? m_saveFile->flush() && m_saveFile->commit() : m_file->flush();
        if (m_file)
            m_file->close();
        if (!ok)
            throw RemoteError(QStringLiteral("A helyi fájl nem írható: %1 (%2)").arg(m_path, m_device->errorString()));
    }

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_saveFile;
    std::unique_ptr<QFile> m_file;
    // Points to whichever of the two files above was created; the constructor sets one of them. It
    // owns nothing.
    QFileDevice* m_device = nullptr;
    // The file's length before an append, otherwise 0; writeAt() adds it to its offsets.
    qint64 m_base = 0;
};

} // namespace

SftpClient::SftpClient(const std::atomic_bool* closing) : m_closing(closing)
{}

SftpClient::~SftpClient()
{
    disconnect();
}

void SftpClient::connect(const SshLogin& login, HostKeyApprover& approver)
{
    // The new channel is opened before the other overload disconnects, so a failed login leaves an
    // existing connection in place.
    connect(SshSubsystemChannel::open(login, "sftp", approver));
}

// Takes ownership of the channel, resets what belonged to the previous connection and exchanges
// versions. A failure on the way disconnects again, so no half-initialised connection remains.
void SftpClient::connect(std::unique_ptr<ByteChannel> channel)
{
    disconnect();
    m_channel = std::move(channel);
    m_version = kProtocolVersion;
    m_nextRequestId = kFirstRequestId;
    m_bufferSize = kDefaultBufferSize;
    m_currentFolder = QStringLiteral(".");
    m_extensions.clear();
    try {
        PacketBuilder init = PacketBuilder::init(kProtocolVersion);
        nextId(); // the version request takes an id number too, though it carries none
        send(init.finish());
        PacketReader reply = receive();
        if (reply.type() != Version)
            throw RemoteError(QStringLiteral("Váratlan csomagtípus: %1<>%2").arg(int(Version)).arg(reply.type()));
        // A server with a lower version is accepted and its number kept; a higher one than was
        // offered is refused.
        const std::uint32_t serverVersion = reply.u32();
        if (serverVersion > kProtocolVersion)
            throw RemoteError(QStringLiteral("Érvénytelen protokollváltozat: %1<%2").arg(kProtocolVersion).arg(serverVersion));
        m_version = serverVersion;
        // The rest of the packet is pairs of name and data. The data must be read as well, or the
        // next name would be taken from the wrong place.
        while (!reply.atEnd()) {
            m_extensions.append(reply.string());
            reply.string(); // the extension's data
        }
        // The folder is still "." at this point, so changeDir() asks the server to resolve "./."
        // and gets the absolute starting folder.
        m_currentFolder = changeDir(QStringLiteral("."));
    } catch (...) {
        disconnect();
        throw;
    }
}

// May be called repeatedly. Dropping the buffered bytes matters for a reconnect, where they would
// otherwise be read as the start of the new server's first packet.
void SftpClient::disconnect()
{
    if (m_channel)
        m_channel->close();
    m_channel.reset();
    m_in.clear();
    m_inStart = 0;
}

// "" and "a" give "a", "/" and "a" give "/a", "/x" and "a" give "/x/a". The name is not examined,
// so a leading slash in it stays.
QString SftpClient::joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// ---- packets ----

void SftpClient::send(const QByteArray& packet)
{
    if (!m_channel)
        throw RemoteError(QStringLiteral("Nincs SFTP-kapcsolat."), RemoteError::Kind::Closed);
    m_channel->write(packet.constData(), std::size_t(packet.size()));
}

// A packet is a 4-byte big-endian length followed by that many bytes. Bytes of later packets stay
// in m_in, with m_inStart marking where the unread part begins.
PacketReader SftpClient::receive()
{
    if (!m_channel)
        throw RemoteError(QStringLiteral("Nincs SFTP-kapcsolat."), RemoteError::Kind::Closed);
    auto fill = [this](qsizetype wanted) {
        while (m_in.size() - m_inStart < wanted) {
            // Consumed bytes are removed only when more must be read, so packets that came in
            // together are handed out without moving the buffer for each.
            if (m_inStart > 0) {
                m_in.remove(0, m_inStart);
                m_inStart = 0;
            }
            const qsizetype had = m_in.size();
            // Room for the missing bytes or one receive chunk, whichever is larger. With 4 bytes
            // held and 104 wanted it grows by 262144; with 1000004 wanted, by 1000000.
            m_in.resize(had + std::max(kReceiveChunk, wanted - had));
            std::size_t got = 0;
            try {
                got = m_channel->readSome(m_in.data() + had, std::size_t(m_in.size() - had));
            } catch (...) {
                // Cuts off the room that was not filled; otherwise later calls would take it for
                // received data.
                m_in.resize(had);
                throw;
            }
            m_in.resize(had + qsizetype(got));
        }
    };
    fill(4);
    const std::uint32_t length = qFromBigEndian<std::uint32_t>(m_in.constData() + m_inStart);
    // A length of 0 would leave no byte for the packet type. Checking before the second fill()
    // keeps a wrong length from steering the allocation.
    if (length == 0 || length > kLargestPacket)
        throw RemoteError(QStringLiteral("Hibás SFTP-csomag érkezett (%1 bájt).").arg(length));
    fill(4 + qsizetype(length));
    // The body is copied, because later reads shift and resize m_in. Its address is worked out
    // only now, since fill() may have moved m_inStart.
    QByteArray body(m_in.constData() + m_inStart + 4, qsizetype(length));
    m_inStart += 4 + qsizetype(length);
    return PacketReader(std::move(body));
}

// A packet without a request id is returned at once, whatever was awaited; the caller's type check
// then deals with it.
PacketReader SftpClient::await(std::uint32_t requestId)
{
    for (;;) {
        PacketReader reply = receive();
        // Answers to requests given up earlier are dropped.
        if (!reply.hasRequestId() || reply.requestId() == requestId)
            return reply;
    }
}

// requestId must be the id the packet was built with, otherwise await() discards the real answer
// and goes on waiting.
PacketReader SftpClient::request(PacketBuilder& packet, std::uint32_t requestId)
{
    send(packet.finish());
    return await(requestId);
}

// Reads the status code, which leaves the reader at the server's message, where throwStatus()
// expects it.
void SftpClient::expectStatusOk(PacketReader& reply, const QString& message)
{
    if (reply.type() != Status)
        throw RemoteError(message + QStringLiteral(" (váratlan csomagtípus: %1)").arg(reply.type()));
    if (reply.u32() != Ok)
        throwStatus(reply, message);
}

// Does not return. The status code must already have been read, or its bytes would be taken for
// the start of the message text.
void SftpClient::throwStatus(PacketReader& reply, const QString& message)
{
    QString text = message;
    // The error message and the language tag that follow the code, where the server sent them.
    while (!reply.atEnd()) {
        const QString part = reply.text();
        if (!part.isEmpty())
            text += QLatin1Char('\n') + part;
    }
    throw RemoteError(text);
}

void SftpClient::expectType(PacketReader& reply, std::uint8_t type, const QString& message)
{
    if (reply.type() == type)
        return;
    // A status in place of the expected answer normally carries an error, and expectStatusOk()
    // throws with the server's text. An Ok status returns from there, and the plain message below
    // is thrown instead.
    if (reply.type() == Status)
        expectStatusOk(reply, message);
    throw RemoteError(message);
}

// ---- single requests ----

QString SftpClient::realPath(const QString& path)
{
    const QString message = QStringLiteral("Az útvonal nem állítható be: ") + path;
    const std::uint32_t id = nextId();
    PacketBuilder packet(RealPath, id);
    packet.path(path);
    PacketReader reply = request(packet, id);
    expectType(reply, Name, message);
    // The answer is a list of names with its count in front; an empty list has no path to read,
    // and of a longer one the first name is used.
    if (reply.u32() == 0)
        throw RemoteError(message);
    return reply.text();
}

// Returns the server's handle as opaque bytes. The caller has to close it, on error paths too.
QByteArray SftpClient::openFile(const QString& path, std::uint32_t flags, const FileAttributes& attributes)
{
    const std::uint32_t id = nextId();
    PacketBuilder packet(Open, id);
    packet.path(path).u32(flags).attributes(attributes);
    PacketReader reply = request(packet, id);
    expectType(reply, Handle, QStringLiteral("A fájl nem nyitható meg: ") + path);
    return reply.string();
}

void SftpClient::closeHandle(const QByteArray& handle, const QString& path)
{
    const std::uint32_t id = nextId();
    PacketBuilder packet(Close, id);
    packet.string(handle);
    PacketReader reply = request(packet, id);
    expectStatusOk(reply, QStringLiteral("A fájl nem zárható le: ") + path);
}

// For places where the work is already done or has already failed: a refusal by the server is
// ignored, while other kinds, such as a lost connection, are passed on.
void SftpClient::closeHandleQuietly(const QByteArray& handle, const QString& path)
{
    try {
        closeHandle(handle, path);
    } catch (const RemoteError& error) {
        if (error.kind() != RemoteError::Kind::Failure)
            throw;
    }
}

// Asks by handle and not by path, so the answer describes the opened file even if another has
// since taken its name.
FileAttributes SftpClient::statHandle(const QByteArray& handle, const QString& path)
{
    const std::uint32_t id = nextId();
    PacketBuilder packet(FileStat, id);
    packet.string(handle);
    PacketReader reply = request(packet, id);
    expectType(reply, Attrs, QStringLiteral("A fájl jellemzői nem kérdezhetők le: ") + path);
    return reply.attributes();
}

FileAttributes SftpClient::stat(const QString& path)
{
    return statPath(Stat, path);
}

// Describes a symbolic link itself, where stat() describes what it points to.
FileAttributes SftpClient::linkStat(const QString& path)
{
    return statPath(LinkStat, path);
}

FileAttributes SftpClient::statPath(std::uint8_t type, const QString& path)
{
    const std::uint32_t id = nextId();
    PacketBuilder packet(type, id);
    packet.path(path);
    PacketReader reply = request(packet, id);
    expectType(reply, Attrs, QStringLiteral("A fájl jellemzői nem kérdezhetők le: ") + path);
    return reply.attributes();
}

void SftpClient::setAttributes(const QString& path, const FileAttributes& attributes)
{
    const std::uint32_t id = nextId();
    PacketBuilder packet(SetStat, id);
    packet.path(path).attributes(attributes);
    PacketReader reply = request(packet, id);
    expectStatusOk(reply, QStringLiteral("A fájl jellemzői nem állíthatók be: ") + path);
}

QString SftpClient::changeDir(const QString& path)
{
    QString target = path.isEmpty() ? QStringLiteral(".") : path;
    // With /home/a as the current folder, "b" is sent as /home/a/b. Resolving ".." and links is
    // left to the server in realPath().
    if (!target.startsWith(QLatin1Char('/')))
        target = joinPath(m_currentFolder, target);
    const QString canonical = realPath(target);
    // Opening it proves that it is a folder we may read.
    const std::uint32_t id = nextId();
    PacketBuilder packet(OpenDir, id);
    packet.path(canonical);
    PacketReader reply = request(packet, id);
    expectType(reply, Handle, QStringLiteral("A könyvtár nem nyitható meg: ") + canonical);
    closeHandleQuietly(reply.string(), canonical);
    // Set last, so a folder that cannot be resolved or opened leaves the old one current.
    m_currentFolder = canonical;
    return canonical;
}

// Asks for batches until the server answers with an end-of-file status. Entries are returned as
// sent, including "." and ".." where the server lists them.
std::vector<FileAttributes> SftpClient::listDir(const QString& path)
{
    std::uint32_t id = nextId();
    PacketBuilder open(OpenDir, id);
    open.path(path);
    PacketReader opened = request(open, id);
    expectType(opened, Handle, QStringLiteral("A könyvtár nem nyitható meg: ") + path);
    const QByteArray handle = opened.string();
    const QString message = QStringLiteral("A könyvtár nem olvasható: ") + path;
    std::vector<FileAttributes> entries;
    try {
        for (;;) {
            id = nextId();
            PacketBuilder read(ReadDir, id);
            read.string(handle);
            PacketReader reply = request(read, id);
            if (reply.type() == Status) {
                // End of file is the normal way out of the loop; another status is an error, and
                // its code has just been read, as throwStatus() requires.
                if (reply.u32() == EndOfFile)
                    break;
                throwStatus(reply, message);
            }
            if (reply.type() != Name)
                throw RemoteError(message + QStringLiteral(" (váratlan csomagtípus: %1)").arg(reply.type()));
            const std::uint32_t count = reply.u32();
            for (std::uint32_t i = 0; i < count; ++i) {
                FileAttributes entry;
                const QString name = reply.text();
                const QString longName = reply.text();
                // This assignment replaces the whole entry, so the names read before it are kept
                // in locals and set afterwards. They have to be read first because they precede
                // the attributes in the packet.
                entry = reply.attributes();
                entry.name = name;
                entry.longName = longName;
                entry.type = typeOf(entry.flags, entry.permissions, longName);
                entries.push_back(std::move(entry));
            }
        }
    } catch (...) {
        // The handle is released here as well, since the server would otherwise hold it until the
        // connection ends.
        closeHandleQuietly(handle, path);
        throw;
    }
    closeHandleQuietly(handle, path);
    return entries;
}

// Tests by opening for reading, so a file that the server refuses to open also answers false.
bool SftpClient::fileExists(const QString& path)
{
    try {
        closeHandle(openFile(path, OpenRead, {}), path);
        return true;
    } catch (const RemoteError& error) {
        // A lost connection is not a missing file.
        if (error.kind() != RemoteError::Kind::Failure)
            throw;
        return false;
    }
}

std::uint64_t SftpClient::fileSize(const QString& path)
{
    const FileAttributes attributes = stat(path);
    // Servers may leave fields out, and the flags tell which were sent; without this test a
    // missing size would pass for a real one.
    if (!(attributes.flags & HasSize))
        throw RemoteError(QStringLiteral("A fájl mérete nem kérdezhető le"));
    return attributes.size;
}

void SftpClient::makeDir(const QString& path, const FileAttributes* attributes)
{
    const std::uint32_t id = nextId();
    PacketBuilder packet(MakeDir, id);
    packet.path(path).attributes(attributes ? *attributes : FileAttributes{});
    PacketReader reply = request(packet, id);
    expectStatusOk(reply, QStringLiteral("A könyvtár nem hozható létre: ") + path);
}

void SftpClient::removeDir(const QString& path)
{
    pathRequest(RemoveDir, path, QStringLiteral("A könyvtár nem törölhető: ") + path);
}

void SftpClient::deleteFile(const QString& path)
{
    pathRequest(Remove, path, QStringLiteral("A fájl nem törölhető: ") + path);
}

// Serves the requests that consist of one path and are answered with a status.
void SftpClient::pathRequest(std::uint8_t type, const QString& path, const QString& message)
{
    const std::uint32_t id = nextId();
    PacketBuilder packet(type, id);
    packet.path(path);
    PacketReader reply = request(packet, id);
    expectStatusOk(reply, message);
}

// Without the extension a plain rename is sent even when keepExisting is false, so a caller that
// wants to replace must then remove the target itself, as putFile() does.
void SftpClient::renameFile(const QString& oldPath, const QString& newPath, bool keepExisting)
{
    const QString message = QStringLiteral("A fájl nem nevezhető át: ") + oldPath + QStringLiteral(" -> ") + newPath;
    static const QByteArray posixRename = QByteArrayLiteral("posix-rename@openssh.com");
    const std::uint32_t id = nextId();
    // Version 3 has no flags word: replacing needs the server's extension; a plain rename keeps
    // an existing target.
    const bool replace = !keepExisting && hasExtension(posixRename);
    PacketBuilder packet(replace ? Extended : Rename, id);
    // The extended request names its extension before its arguments; after that both kinds carry
    // the old and then the new path.
    if (replace)
        packet.string(posixRename);
    packet.path(oldPath).path(newPath);
    PacketReader reply = request(packet, id);
    try {
        expectStatusOk(reply, message);
    } catch (const RemoteError& error) {
        // The stat only improves the message: if the target is there, the text says so. The inner
        // catch has ended by the time of the bare throw, so that rethrows the rename's own error.
        bool targetExists = false;
        try {
            stat(newPath);
            targetExists = true;
        } catch (const RemoteError&) {}
        if (!targetExists)
            throw;
        throw RemoteError(error.message() + QStringLiteral("\nA cél már létezik: ") + newPath);
    }
}

// If the server sends no times, the result keeps its default values.
SftpClient::FileTimes SftpClient::getFileTimes(const QString& path)
{
    const FileAttributes attributes = stat(path);
    FileTimes times;
    if (attributes.flags & HasTimes) {
        times.access = attributes.accessTime;
        times.modification = attributes.modificationTime;
    }
    return times;
}

void SftpClient::setFileTimes(const QString& path, const FileTimes& times)
{
    FileAttributes attributes;
    // Marks the times as the only fields present, so size and permissions are not part of the
    // request.
    attributes.flags = HasTimes;
    attributes.accessTime = times.access;
    attributes.modificationTime = times.modification;
    setAttributes(path, attributes);
}

// ---- transfers ----

void SftpClient::throwIfCancelled(std::uint64_t done, std::uint64_t total, const QString& name) const
{
    // m_cancel may be null, which means that nothing can cancel.
    if (m_cancel && m_cancel->load())
        throw RemoteError(QStringLiteral("A fájlátvitel megszakítva: %1 (%2 / %3 bájt)").arg(name, number(done), number(total)),
                          RemoteError::Kind::Cancelled);
}

// Progress is reported first, and a false return stops the transfer. Closing the program matters
// only while done is below total, so a transfer whose last byte has arrived may still finish. An
// empty progress function checks the flags alone.
void SftpClient::checkTransferState(std::uint64_t done, std::uint64_t total, const Progress& progress, const QString& name) const
{
    if (progress && !progress(done, total))
        throw RemoteError(QStringLiteral("A fájlátvitel megszakadt: ") + name);
    throwIfCancelled(done, total, name);
    if (m_closing && m_closing->load() && done < total)
        throw RemoteError(
            QStringLiteral("A fájlátvitel megszakadt, mert a program bezárul: %1 (%2 / %3 bájt)").arg(name, number(done), number(total)),
            RemoteError::Kind::CutOff);
}

// Opens the remote file, takes its size, then keeps up to m_requestsInFlight reads outstanding and
// writes the answers wherever they belong. Returns the bytes received by this call, without those
// before startOffset.
std::uint64_t SftpClient::getFile(const QString& remoteFolder, const QString& remoteName, const QString& localFile,
                                  const DownloadOptions& options)
{
    const QString remotePath = joinPath(remoteFolder, remoteName);
    if (m_bufferSize == 0)
        throw RemoteError(QStringLiteral("Érvénytelen pufferméret"));
    const QByteArray handle = openFile(remotePath, OpenRead, {});
    const QString readMessage = QStringLiteral("A fájl nem olvasható: ") + remotePath;
    std::uint64_t received = 0;
    try {
        const FileAttributes attributes = statHandle(handle, remotePath);
        if (!(attributes.flags & HasSize))
            throw RemoteError(QStringLiteral("A fájl mérete nem kérdezhető le"));
        if (options.startOffset > attributes.size)
            throw RemoteError(QStringLiteral("Érvénytelen fájlpozíció: %1 (%2)").arg(remotePath, number(options.startOffset)));
        const std::uint64_t end = attributes.size;
        // A 1000-byte file from offset 400 gives 600 bytes to fetch; progress and the completeness
        // test count against this number. The check above keeps the subtraction from wrapping.
        const std::uint64_t total = end - options.startOffset;
        LocalTarget local(localFile, options.overwrite, options.append);

        // Chunks asked for and not yet answered, by request id; a short answer asks for the rest.
        struct Chunk
        {
            std::uint64_t offset;
            std::uint32_t length;
        };
        std::map<std::uint32_t, Chunk> pending;
        std::vector<Chunk> gaps;
        std::uint64_t nextOffset = options.startOffset;
        // An end-of-file answer to a chunk says the file now ends at or before its offset.
        std::uint64_t knownEnd = end;
        auto askFor = [&](Chunk chunk) {
            const std::uint32_t id = nextId();
            PacketBuilder packet(Read, id);
            packet.string(handle).u64(chunk.offset).u32(chunk.length);
            send(packet.finish());
            pending.emplace(id, chunk);
        };
        for (;;) {
            // Once halted() is true no new reads go out, but the answers still due are collected.
            while (int(pending.size()) < m_requestsInFlight && !halted()) {
                if (!gaps.empty()) {
                    const Chunk gap = gaps.back();
                    gaps.pop_back();
                    // A gap beyond an end found in the meantime is dropped, since asking again
                    // would bring another end of file.
                    if (gap.offset < knownEnd)
                        askFor(gap);
                } else if (nextOffset < knownEnd) {
                    // The last chunk is shorter: with an end of 100000 and a buffer of 32768,
                    // three full chunks reach 98304 and the fourth asks for 1696.
                    const auto length = std::uint32_t(std::min<std::uint64_t>(m_bufferSize, knownEnd - nextOffset));
                    askFor({nextOffset, length});
                    nextOffset += length;
                } else {
                    break;
                }
            }
            if (pending.empty())
                break;
            PacketReader reply = receive();
            const auto found = reply.hasRequestId() ? pending.find(reply.requestId()) : pending.end();
            // Not one of this download's reads, for example a late answer to a call that was given
            // up.
            if (found == pending.end())
                continue;
            // Copied before the erase, which invalidates found.
            const Chunk chunk = found->second;
            pending.erase(found);
            if (reply.type() == Status) {
                if (reply.u32() != EndOfFile)
                    throwStatus(reply, readMessage);
                knownEnd = std::min(knownEnd, chunk.offset); // the file shrank: what lies beyond stays missing
                continue;
            }
            if (reply.type() != Data)
                throw RemoteError(readMessage);
            const QByteArrayView bytes = reply.stringView();
            // Empty data counts as the end of the file; treated as a short answer, the same chunk
            // would be asked for again and again.
            if (bytes.isEmpty()) {
                knownEnd = std::min(knownEnd, chunk.offset);
                continue;
            }
            // Bytes beyond the requested length are cut off. They would run into the next chunk's
            // place, and the remaining length below would wrap around.
            const auto got = std::uint32_t(std::min<qsizetype>(bytes.size(), chunk.length));
            local.writeAt(chunk.offset - options.startOffset, bytes.first(got));
            received += got;
            // Of 32768 bytes asked at 65536, an answer of 20000 leaves a gap of 12768 at 85536.
            if (got < chunk.length)
                gaps.push_back({chunk.offset + got, chunk.length - got});
            checkTransferState(received, total, options.progress, remotePath);
        }
        // The loop can also end through halted() with nothing pending. Checking again reports a
        // cancel as such before the test below would call the download incomplete.
        checkTransferState(received, total, {}, remotePath);
        if (received < total)
            throw RemoteError(
                QStringLiteral("A letöltés hiányos: %1 (%2 / %3 bájt érkezett)").arg(remotePath, number(received), number(total)));
        // Reached only with the full count. An exception before this destroys local without a
        // commit, which keeps a file that was to be replaced.
        local.finish();
    } catch (...) {
        // Errors while closing are swallowed, so the caller sees what stopped the download.
        try {
            closeHandleQuietly(handle, remotePath);
        } catch (...) {}
        throw;
    }
    closeHandleQuietly(handle, remotePath);
    // Set after the local file is finished and closed, because later writes would change the
    // modification time again.
    if (options.keepTimes) {
        const FileTimes times = getFileTimes(remotePath);
        setLocalTimes(localFile, times.access, times.modification);
    }
    return received;
}

// Sends total bytes, from where local stands now, to the handle starting at remoteOffset. The
// caller has already placed local at its start offset.
void SftpClient::uploadInto(const QByteArray& handle, const QString& remotePath, QFile& local, std::uint64_t remoteOffset,
                            std::uint64_t total, const UploadOptions& options, const QString& localFile)
{
    const QString writeMessage = QStringLiteral("A fájlba nem lehet írni: ") + remotePath;
    std::uint64_t sent = 0;
    std::uint64_t acknowledged = 0;
    std::map<std::uint32_t, std::uint32_t> pending; // request id -> bytes
    QByteArray chunk(qsizetype(m_bufferSize), Qt::Uninitialized);
    bool localEnd = false;
    for (;;) {
        while (!localEnd && sent < total && int(pending.size()) < m_requestsInFlight && !halted()) {
            // Capped at the total fixed when the upload began, so bytes appended to the local file
            // meanwhile are not sent.
            const qint64 want = qint64(std::min<std::uint64_t>(m_bufferSize, total - sent));
            const qint64 got = local.read(chunk.data(), want);
            if (got < 0)
                throw RemoteError(QStringLiteral("A helyi fájl nem olvasható: %1 (%2)").arg(localFile, local.errorString()));
            // The local file ended early. Writes already sent are still awaited, and the count
            // after the loop reports the shortfall.
            if (got == 0) {
                localEnd = true;
                break;
            }
            const std::uint32_t id = nextId();
            PacketBuilder packet(Write, id);
            packet.string(handle).u64(remoteOffset + sent).string(chunk.constData(), std::size_t(got));
            send(packet.finish());
            pending.emplace(id, std::uint32_t(got));
            sent += std::uint64_t(got);
        }
        if (pending.empty())
            break;
        PacketReader reply = receive();
        const auto found = reply.hasRequestId() ? pending.find(reply.requestId()) : pending.end();
        if (found == pending.end())
            continue;
        const std::uint32_t bytes = found->second;
        pending.erase(found);
        // A refused write ends the upload while others may be unanswered; await() drops those
        // answers during the clean-up.
        expectStatusOk(reply, writeMessage);
        // A sum over answers in whatever order they came. It says how much was accepted, and
        // becomes a position only when nothing is pending.
        acknowledged += bytes;
        checkTransferState(acknowledged, total, options.progress, localFile);
    }
    checkTransferState(acknowledged, total, {}, localFile);
    if (acknowledged < total)
        throw RemoteError(QStringLiteral("A helyi fájl rövidebb lett feltöltés közben: %1 (%2 / %3 bájt)")
                              .arg(localFile, number(acknowledged), number(total)));
    // The closing empty write at the final offset.
    const std::uint32_t id = nextId();
    // Sent after the other writes have been acknowledged. For an empty source it is the only
    // write.
    PacketBuilder last(Write, id);
    last.string(handle).u64(remoteOffset + acknowledged).string(QByteArray());
    PacketReader reply = request(last, id);
    expectStatusOk(reply, writeMessage);
}

// Writes in one of three ways: resuming at the end of the remote file, into a new part beside the
// target, or straight over the target when no part can be created. Returns the bytes sent from
// startOffset on.
std::uint64_t SftpClient::putFile(const QString& localFile, const QString& remoteFolder, const UploadOptions& options)
{
    const QFileInfo localInfo(localFile);
    const QString name = localInfo.fileName();
    const QString remotePath = joinPath(remoteFolder, name);
    if (m_bufferSize == 0)
        throw RemoteError(QStringLiteral("Érvénytelen pufferméret"));
    QFile local(localFile);
    if (!local.open(QIODevice::ReadOnly))
        throw RemoteError(QStringLiteral("A helyi fájl nem olvasható: %1 (%2)").arg(localFile, local.errorString()));
    const std::uint64_t size = std::uint64_t(local.size());
    // An offset equal to the size is allowed and leaves nothing to send.
    if (options.startOffset > size || !local.seek(qint64(options.startOffset)))
        throw RemoteError(QStringLiteral("Érvénytelen fájlpozíció: %1 (%2)").arg(localFile, number(options.startOffset)));
    const std::uint64_t total = size - options.startOffset;

    QByteArray handle;
    QString writtenPath = remotePath; // where the bytes go: the target, or a temporary name beside it
    std::uint64_t remoteOffset = 0;
    if (options.resume) {
        // Opened without truncation, because the bytes already on the server are kept.
        handle = openFile(remotePath, OpenWrite | (options.create ? OpenCreate : 0u), {});
        try {
            // Writing continues at the remote file's present end, while the local side begins at
            // startOffset, so the caller has to choose matching values. With 400 bytes there and a
            // start of 400, a 1000-byte file sends its last 600.
            remoteOffset = statHandle(handle, remotePath).size;
        } catch (...) {
            closeHandleQuietly(handle, remotePath);
            throw;
        }
    } else {
        FileAttributes existing;
        bool targetExists = false;
        try {
            existing = stat(remotePath);
            targetExists = true;
        } catch (const RemoteError& error) {
            // A lost connection says nothing about whether the target exists, so it must not be
            // read as a missing file.
            if (error.kind() != RemoteError::Kind::Failure)
                throw;
        }
        if (!targetExists && !options.create)
            closeHandle(openFile(remotePath, OpenWrite, {}), remotePath); // gives the server's own refusal
        // The new content goes aside first; the old file stays whole until it is complete.
        FileAttributes attributes;
        if (targetExists && (existing.flags & HasPermissions)) {
            attributes.flags = HasPermissions;
            // Drops the file type bits and keeps the permission bits: 0100644 becomes 0644. The
            // new part thus asks for the permissions of the file it will replace.
            attributes.permissions = existing.permissions & 07777;
        }
        // For a.txt and the random number 0x1f2e the name is .a.txt.00001f2e.part. isPartName()
        // recognises this form, so the two must change together.
        writtenPath = joinPath(
            remoteFolder, QStringLiteral(".%1.%2.part").arg(name).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        try {
            // With OpenExclusive a name already taken is an error, so the upload cannot write into
            // a part that belongs to another.
            handle = openFile(writtenPath, OpenWrite | OpenCreate | OpenExclusive, attributes);
        } catch (const RemoteError& error) {
            if (error.kind() != RemoteError::Kind::Failure)
                throw;
            // The folder takes no new files: only writing over the target itself is left.
            writtenPath = remotePath;
            handle = openFile(remotePath, OpenWrite | OpenTruncate | (options.create ? OpenCreate : 0u), {});
        }
    }
    // False for a resume as well as for the fallback; both write to the target itself, so there is
    // no part to rename or delete.
    const bool aside = writtenPath != remotePath;
    // Written over the target itself, an upload is seen through: stopped midway it would leave
    // the only copy on the server half written.
    const std::atomic_bool* const cancel = m_cancel;
    // Restores the caller's flag on return and on exceptions alike; otherwise later transfers on
    // this client could not be cancelled.
    const auto restoreCancel = qScopeGuard([this, cancel] { m_cancel = cancel; });
    if (!aside)
        m_cancel = nullptr;
    std::int64_t startedAt = 0; // the server's clock when the part beside the target was made
    try {
        if (aside) {
            // Taken from the server because removeCutParts() compares it with other times from the
            // same server; the local clock may differ.
            const FileAttributes made = statHandle(handle, writtenPath);
            if (made.flags & HasTimes)
                startedAt = made.modificationTime;
        }
        uploadInto(handle, writtenPath, local, remoteOffset, total, options, localFile);
        // The throwing close is used here, since a server may report a failed write only when the
        // file is closed.
        closeHandle(handle, writtenPath);
        // An empty handle tells the catch block that there is nothing left to close.
        handle.clear();
        // The last moment a cancel keeps the target as it was.
        throwIfCancelled(total, total, localFile);
        if (aside) {
            // The extension replaces the target in one step. Without it a rename keeps an existing
            // target, so the old file has to be deleted first.
            if (hasExtension(QByteArrayLiteral("posix-rename@openssh.com"))) {
                renameFile(writtenPath, remotePath, false);
            } else {
                if (fileExists(remotePath))
                    deleteFile(remotePath);
                renameFile(writtenPath, remotePath, true);
            }
        }
    } catch (...) {
        // The handle is closed before the part is deleted, as some servers refuse to delete an
        // open file. Failures here are swallowed, so the original error goes out.
        try {
            if (!handle.isEmpty())
                closeHandleQuietly(handle, writtenPath);
            if (aside)
                deleteFile(writtenPath);
        } catch (...) {}
        throw;
    }
    // Set on the final path after the rename, when no more writes can change the modification
    // time.
    if (options.keepTimes) {
        const QFileInfo times(localFile);
        FileTimes fileTimes;
        fileTimes.access = times.fileTime(QFileDevice::FileAccessTime).toSecsSinceEpoch();
        fileTimes.modification = times.fileTime(QFileDevice::FileModificationTime).toSecsSinceEpoch();
        setFileTimes(remotePath, fileTimes);
    }
    // Stays 0 when nothing was written aside or the server sent no times; without a reference time
    // no old parts are removed.
    if (startedAt > 0)
        removeCutParts(remoteFolder, startedAt);
    return total;
}

// Matches .a.txt.00001f2e.part, but not a.00001f2e.part, which lacks the leading dot, nor
// .00001f2e.part, which has no name inside. The hexadecimal digits must be lower case, as
// putFile() writes them.
bool SftpClient::isPartName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.part$"));
    return pattern.match(name).hasMatch();
}

// Removes parts left behind by uploads that were cut off. The comparison is strict: with before at
// 1000, a part last changed at 990 goes and one changed at 1000 stays. The first error ends the
// sweep.
void SftpClient::removeCutParts(const QString& folder, std::int64_t before)
{
    // A part written to when this upload began may belong to another upload still under way.
    try {
        // Entries without times are skipped, as their age is unknown, and so are folders and links
        // that happen to bear such a name.
        for (const FileAttributes& entry : listDir(folder))
            if (entry.type == RegularFile && isPartName(entry.name) && (entry.flags & HasTimes) && entry.modificationTime < before)
                deleteFile(joinPath(folder, entry.name));
    } catch (const RemoteError&) {
        // The upload itself is complete; a part that stays goes at a later upload.
    }
}
