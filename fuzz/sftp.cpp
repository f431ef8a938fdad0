// The SFTP packet codec and the client over it. The input's first byte picks how the stream is
// handed over; the rest is what a server sends.
// - Every packet of the stream, read as the client reads its type, is built again by the
//   program's own builder and read back the same (the attributes the builder writes).
// - The client, talking to that stream, starts, lists a folder, asks a file's attributes and
//   downloads a file: it ends or refuses with a RemoteError, never anything else, and a
//   download it reports done left as many bytes on disk as it says.
#include "FuzzSupport.h"

#include <QFileInfo>
#include <QtEndian>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>

#include "files/remote/SftpClient.h"
#include "platform/ByteChannel.h"

using namespace sftp;

namespace {

// What a packet of a type holds, as the client reads it.
struct Content
{
    std::uint8_t type = 0;
    std::uint32_t id = 0;
    QList<std::uint32_t> numbers;
    QList<QByteArray> strings;
    QList<FileAttributes> attributes;
};

std::optional<Content> read(const QByteArray& body)
{
    try {
        PacketReader reader(body);
        Content c;
        c.type = reader.type();
        c.id = reader.requestId();
        switch (c.type) {
        case Version:
            c.numbers << reader.u32();
            while (!reader.atEnd())
                c.strings << reader.string() << reader.string();
            break;
        case Status:
            c.numbers << reader.u32();
            while (!reader.atEnd())
                c.strings << reader.string();
            break;
        case Handle:
            c.strings << reader.string();
            break;
        case Data:
            c.strings << reader.stringView().toByteArray();
            break;
        case Name: {
            const std::uint32_t count = reader.u32();
            c.numbers << count;
            for (std::uint32_t i = 0; i < count; ++i) {
                c.strings << reader.string() << reader.string();
                c.attributes << reader.attributes();
            }
            break;
        }
        case Attrs:
            c.attributes << reader.attributes();
            break;
        default:
            break;
        }
        return c;
    } catch (const RemoteError&) {
        return std::nullopt;
    }
}

// The packet again, by the program's builder; the version answer has no builder of its own.
std::optional<QByteArray> build(const Content& c)
{
    if (c.type == Version || (c.type != Status && c.type != Handle && c.type != Data && c.type != Name && c.type != Attrs))
        return std::nullopt;
    PacketBuilder builder(c.type, c.id);
    for (const std::uint32_t n : c.numbers)
        builder.u32(n);
    if (c.type == Name) {
        for (qsizetype i = 0; i < c.attributes.size(); ++i)
            builder.string(c.strings.at(2 * i)).string(c.strings.at(2 * i + 1)).attributes(c.attributes.at(i));
    } else {
        for (const QByteArray& s : c.strings)
            builder.string(s);
        for (const FileAttributes& a : c.attributes)
            builder.attributes(a);
    }
    return builder.finish().mid(4);
}

// The builder writes the size, the permissions and the times; owner ids and extensions are dropped.
bool sameWritten(const FileAttributes& original, const FileAttributes& back)
{
    const std::uint32_t kept = original.flags & (HasSize | HasPermissions | HasTimes);
    return back.flags == kept && (!(kept & HasSize) || back.size == original.size)
        && (!(kept & HasPermissions) || back.permissions == original.permissions)
        && (!(kept & HasTimes) || (back.accessTime == original.accessTime && back.modificationTime == original.modificationTime))
        && back.extendedCount == 0;
}

void checkRoundTrip(const QByteArray& stream)
{
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const auto length = qsizetype(qFromBigEndian<std::uint32_t>(stream.constData() + at));
        if (length > stream.size() - at - 4)
            return;
        const std::optional<Content> once = read(stream.mid(at + 4, length));
        at += 4 + length;
        if (!once)
            continue;
        const std::optional<QByteArray> again = build(*once);
        if (!again)
            continue;
        const std::optional<Content> twice = read(*again);
        FUZZ_CHECK(twice.has_value());
        FUZZ_CHECK(twice->type == once->type && twice->id == once->id);
        FUZZ_CHECK(twice->numbers == once->numbers && twice->strings == once->strings);
        FUZZ_CHECK(twice->attributes.size() == once->attributes.size());
        for (qsizetype i = 0; i < once->attributes.size(); ++i)
            FUZZ_CHECK(sameWritten(once->attributes.at(i), twice->attributes.at(i)));
    }
}

// The server's side: the stream in pieces of a size; its end closes the channel.
class ScriptedChannel : public ByteChannel
{
public:
    ScriptedChannel(QByteArray bytes, qsizetype piece) : m_bytes(std::move(bytes)), m_piece(piece) {}
    void write(const char*, std::size_t) override {}
    std::size_t readSome(char* data, std::size_t size) override
    {
        const qsizetype n = std::min({qsizetype(size), m_piece, m_bytes.size() - m_at});
        if (n <= 0)
            throw RemoteError(QStringLiteral("end of the stream"), RemoteError::Kind::Closed);
        std::memcpy(data, m_bytes.constData() + m_at, std::size_t(n));
        m_at += n;
        return std::size_t(n);
    }
    void close() override {}

private:
    QByteArray m_bytes;
    qsizetype m_piece;
    qsizetype m_at = 0;
};

template <typename Step> void attempt(Step step)
{
    try {
        step();
    } catch (const RemoteError&) {}
}

void talk(const QByteArray& stream, qsizetype piece)
{
    static const std::atomic_bool open{false};
    static QTemporaryDir folder;
    const QString local = folder.filePath(QStringLiteral("download"));
    QFile::remove(local);

    SftpClient client(&open);
    client.setBufferSize(std::uint32_t(piece));
    client.setRequestsInFlight(4);
    attempt([&] { client.connect(std::make_unique<ScriptedChannel>(stream, piece)); });
    attempt([&] {
        for (const FileAttributes& entry : client.listDir(client.currentFolder()))
            FUZZ_CHECK(entry.type == typeOf(entry.flags, entry.permissions, entry.longName));
    });
    attempt([&] { (void)client.stat(QStringLiteral("a")); });
    attempt([&] {
        const std::uint64_t got = client.getFile(QStringLiteral("/"), QStringLiteral("f"), local, {});
        FUZZ_CHECK(quint64(QFileInfo(local).size()) == got);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray stream = fuzz::bytes(data + 1, size - 1);
    checkRoundTrip(stream);
    talk(stream, 1 + data[0] % 64);
    return 0;
}
