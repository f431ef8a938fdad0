/*
 * Encodes and decodes single SFTP packets in memory, without touching the channel. A builder
 * appends fields in call order behind a length placeholder that finish() fills in last. A reader
 * moves one position forward through a received packet, so fields must be taken in wire order, and
 * need() checks the bounds before bytes are used.
 */
#include "SftpPacket.h"

#include "platform/ByteChannel.h"

#include <QtEndian>

#include <algorithm>

namespace sftp {

std::uint8_t typeOf(std::uint32_t flags, std::uint32_t permissions, const QString& longName)
{
    // The top four mode bits hold the file kind: 0x41ED (octal 40755) masks to 0x4000, a folder.
    // Zero means the permissions are absent or carry no kind, and the long name decides instead.
    const std::uint32_t kind = (flags & HasPermissions) ? permissions & 0xF000 : 0;
    if (kind != 0) {
        switch (kind) {
        case 0xA000:
            return SymbolicLink;
        case 0x8000:
            return RegularFile;
        case 0x4000:
            return Folder;
        default:
            return OtherType;
        }
    }
    if (longName.isEmpty())
        return UnknownType;
    switch (longName.at(0).unicode()) {
    case '-':
        return RegularFile;
    case 'd':
    case '/':
        return Folder;
    case 'l':
        return SymbolicLink;
    default:
        return OtherType;
    }
}

PacketBuilder::PacketBuilder(std::uint8_t type, std::uint32_t requestId)
{
    m_bytes.reserve(64);
    // Reserves the four length bytes that finish() overwrites.
    u32(0);
    m_bytes.append(char(type));
    u32(requestId);
}

PacketBuilder PacketBuilder::init(std::uint32_t version)
{
    // The private default constructor leaves the buffer empty, so the version can stand where
    // other packets have their request id.
    PacketBuilder builder;
    builder.u32(0);
    builder.m_bytes.append(char(Init));
    builder.u32(version);
    return builder;
}

PacketBuilder& PacketBuilder::u32(std::uint32_t value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    m_bytes.append(bytes, 4);
    return *this;
}

PacketBuilder& PacketBuilder::u64(std::uint64_t value)
{
    char bytes[8];
    qToBigEndian(value, bytes);
    m_bytes.append(bytes, 8);
    return *this;
}

PacketBuilder& PacketBuilder::string(const QByteArray& bytes)
{
    return string(bytes.constData(), std::size_t(bytes.size()));
}

PacketBuilder& PacketBuilder::string(const char* bytes, std::size_t size)
{
    u32(std::uint32_t(size));
    m_bytes.append(bytes, qsizetype(size));
    return *this;
}

PacketBuilder& PacketBuilder::attributes(const FileAttributes& attributes)
{
    // The flags tell the receiver which fields follow, so bits whose fields are not written here
    // must be cleared: 0x0F goes out as 0x0D, without the owner.
    u32(attributes.flags & (HasSize | HasPermissions | HasTimes));
    if (attributes.flags & HasSize)
        u64(attributes.size);
    if (attributes.flags & HasPermissions)
        u32(attributes.permissions);
    // One flag covers both times, so they are written as a pair. Clamping turns a time before 1970
    // into 0 instead of letting it wrap to a far future date.
    if (attributes.flags & HasTimes) {
        // Version 3 carries times as unsigned 32-bit seconds.
        u32(std::uint32_t(std::clamp<std::int64_t>(attributes.accessTime, 0, 0xFFFFFFFF)));
        u32(std::uint32_t(std::clamp<std::int64_t>(attributes.modificationTime, 0, 0xFFFFFFFF)));
    }
    return *this;
}

const QByteArray& PacketBuilder::finish()
{
    // The length does not count its own four bytes: a path request for "." has 4 + 1 + 4 + 4 + 1 =
    // 14 bytes and stores 10. The returned reference is valid only as long as the builder.
    qToBigEndian(std::uint32_t(m_bytes.size() - 4), m_bytes.data());
    return m_bytes;
}

PacketReader::PacketReader(QByteArray packet) : m_bytes(std::move(packet))
{
    // An empty packet throws here, before its type byte is read.
    need(1);
    m_type = std::uint8_t(m_bytes.at(0));
    m_position = 1;
    // Needs m_type to be set already. In a version reply the number stays unread for the caller's
    // u32().
    if (hasRequestId())
        m_requestId = u32();
}

void PacketReader::need(qsizetype size) const
{
    // The negative test matters where qsizetype has 32 bits and a large wire length turns negative
    // when converted.
    if (size < 0 || m_position + size > m_bytes.size())
        throw RemoteError(QStringLiteral("Hibás SFTP-csomag érkezett (%1. típus).").arg(m_type));
}

void PacketReader::skip(qsizetype size)
{
    need(size);
    m_position += size;
}

std::uint32_t PacketReader::u32()
{
    need(4);
    const auto value = qFromBigEndian<std::uint32_t>(m_bytes.constData() + m_position);
    m_position += 4;
    return value;
}

std::uint64_t PacketReader::u64()
{
    need(8);
    const auto value = qFromBigEndian<std::uint64_t>(m_bytes.constData() + m_position);
    m_position += 8;
    return value;
}

QByteArrayView PacketReader::stringView()
{
    const std::uint32_t size = u32();
    // The length comes from the other side, so it is checked before the view is formed. The view
    // points into this reader's buffer and must not outlive it; string() returns a copy that may.
    need(qsizetype(size));
    QByteArrayView value(m_bytes.constData() + m_position, qsizetype(size));
    m_position += qsizetype(size);
    return value;
}

QByteArray PacketReader::string()
{
    return stringView().toByteArray();
}

FileAttributes PacketReader::attributes()
{
    // Fields lie in this fixed order, and each one present must be consumed even if unused, or the
    // following ones would be read from the wrong place. The names and the type keep their
    // defaults here.
    FileAttributes result;
    result.flags = u32();
    if (result.flags & HasSize)
        result.size = u64();
    if (result.flags & HasOwner)
        skip(8); // user and group ids are not used
    if (result.flags & HasPermissions)
        result.permissions = u32();
    if (result.flags & HasTimes) {
        result.accessTime = u32();
        result.modificationTime = u32();
    }
    if (result.flags & HasExtended) {
        result.extendedCount = u32();
        // Each extension is a pair of strings, read only to move past it. A count larger than the
        // packet holds ends in need() throwing.
        for (std::uint32_t i = 0; i < result.extendedCount; ++i) {
            string();
            string();
        }
    }
    return result;
}

} // namespace sftp
