#pragma once
// The wire form of the SSH file transfer protocol, version 3: every packet is a 32-bit length
// (of what follows), a type byte, a 32-bit request id (not in the version exchange) and the
// payload; integers are big-endian and strings carry a 32-bit length in front.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace sftp {

enum PacketType : std::uint8_t {
    Init = 1,
    Version = 2,
    Open = 3,
    Close = 4,
    Read = 5,
    Write = 6,
    FileStat = 8, // stat by handle
    SetStat = 9,
    OpenDir = 11,
    ReadDir = 12,
    Remove = 13,
    MakeDir = 14,
    RemoveDir = 15,
    RealPath = 16,
    LinkStat = 7, // a link itself
    Stat = 17,    // follows links
    Rename = 18,
    Extended = 200,
    Status = 101,
    Handle = 102,
    Data = 103,
    Name = 104,
    Attrs = 105,
    ExtendedReply = 201,
};

enum StatusCode : std::uint32_t { Ok = 0, EndOfFile = 1, NoSuchFile = 2, PermissionDenied = 3, Failure = 4 };

enum OpenFlag : std::uint32_t { OpenRead = 0x01, OpenWrite = 0x02, OpenCreate = 0x08, OpenTruncate = 0x10, OpenExclusive = 0x20 };

enum AttributeFlag : std::uint32_t { HasSize = 0x01, HasOwner = 0x02, HasPermissions = 0x04, HasTimes = 0x08, HasExtended = 0x80000000 };

// Kinds of directory entries.
enum FileType : std::uint8_t { UnknownType = 0, RegularFile = 1, Folder = 2, SymbolicLink = 3, OtherType = 5 };

// Attributes of one file as version 3 carries them; a name reply adds the names.
struct FileAttributes
{
    QString name;
    QString longName;
    std::uint32_t flags = 0;
    std::uint8_t type = UnknownType;
    std::uint64_t size = 0;
    std::uint32_t permissions = 0;
    std::int64_t accessTime = 0; // Unix seconds
    std::int64_t modificationTime = 0;
    std::uint32_t extendedCount = 0;
};

// The type of a name-reply entry: from the permission bits, else from the long name.
std::uint8_t typeOf(std::uint32_t flags, std::uint32_t permissions, const QString& longName);

// Builds one packet; finish() puts the length in front.
class PacketBuilder
{
public:
    PacketBuilder(std::uint8_t type, std::uint32_t requestId);
    static PacketBuilder init(std::uint32_t version); // the version request carries no id
    PacketBuilder& u32(std::uint32_t value);
    PacketBuilder& u64(std::uint64_t value);
    PacketBuilder& string(const QByteArray& bytes);
    PacketBuilder& string(const char* bytes, std::size_t size);
    PacketBuilder& path(const QString& path) { return string(path.toUtf8()); }
    // Writes the attributes named by the flags (size, permissions, times).
    PacketBuilder& attributes(const FileAttributes& attributes);
    const QByteArray& finish();

private:
    PacketBuilder() = default;
    QByteArray m_bytes;
};

// Reads one received packet (without its length); a read past the end throws RemoteError.
class PacketReader
{
public:
    explicit PacketReader(QByteArray packet);
    std::uint8_t type() const { return m_type; }
    bool hasRequestId() const { return m_type != Version; }
    std::uint32_t requestId() const { return m_requestId; }
    std::uint32_t u32();
    std::uint64_t u64();
    QByteArray string();
    QString text() { return QString::fromUtf8(string()); }
    // A string's bytes where they lie in the packet (the data of a data reply).
    QByteArrayView stringView();
    FileAttributes attributes();
    bool atEnd() const { return m_position >= m_bytes.size(); }
    void skip(qsizetype size);

private:
    void need(qsizetype size) const;
    QByteArray m_bytes;
    qsizetype m_position = 0;
    std::uint8_t m_type = 0;
    std::uint32_t m_requestId = 0;
};

} // namespace sftp
