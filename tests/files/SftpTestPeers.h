/*
 * Both channels take request bytes through write and hand answer bytes back through readSome, so
 * the same client code can run on either. With the child process the bytes cross two pipes, and
 * readSome waits for the server up to a time-out. With the scripted peer the work happens inside
 * write, which cuts the stream into packets, calls the script and queues its answer, so a request
 * must be written before its answer is read. The fakeReply functions build packets for a script to
 * return; apart from the version answer they take the request's id.
 */
#pragma once
// Peers for the SFTP client's tests: OpenSSH's sftp-server run as a child over pipes, and a
// scripted fake that answers each request with whatever the test says.
#include "files/remote/SftpPacket.h"
#include "platform/ByteChannel.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <deque>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

inline const char* sftpServerProgram()
{
    return "/usr/lib/openssh/sftp-server";
}

// The server's standard input and output as a byte channel.
class ChildProcessChannel : public ByteChannel
{
public:
    // The first argument is the path of the program itself, as execv does not search PATH, so the
    // list must not be empty. The time-out limits each wait for bytes, not a whole exchange.
    explicit ChildProcessChannel(const std::vector<QByteArray>& arguments, int timeoutMs = 10000) : m_timeoutMs(timeoutMs)
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            throw RemoteError(QStringLiteral("pipe failed"));
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::close(toChild[0]);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::close(fromChild[1]);
            std::vector<char*> argv;
            for (const QByteArray& a : arguments)
                argv.push_back(const_cast<char*>(a.constData()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        // The parent has just closed the child's ends. If it kept the writing end of fromChild, a
        // read would never see the end of the stream after the server exits.
        m_write = toChild[1];
        m_read = fromChild[0];
    }
    ~ChildProcessChannel() override { close(); }

    void write(const char* data, std::size_t size) override
    {
        // A pipe may take only part of the bytes, so the rest is offered again.
        while (size > 0) {
            const ssize_t n = ::write(m_write, data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw RemoteError(QStringLiteral("write to the server failed"), RemoteError::Kind::Closed);
            data += n;
            size -= std::size_t(n);
        }
    }
    std::size_t readSome(char* data, std::size_t size) override
    {
        pollfd fd{m_read, POLLIN, 0};
        // Zero means that the time ran out. A server that has exited also wakes the poll, and the
        // read below then returns 0, reported as Closed.
        if (::poll(&fd, 1, m_timeoutMs) == 0)
            throw RemoteError(QStringLiteral("time-out"), RemoteError::Kind::TimedOut);
        const ssize_t n = ::read(m_read, data, size);
        if (n <= 0)
            throw RemoteError(QStringLiteral("the server closed the stream"), RemoteError::Kind::Closed);
        return std::size_t(n);
    }
    void close() override
    {
        if (m_write >= 0)
            ::close(m_write);
        if (m_read >= 0)
            ::close(m_read);
        // Closing the pipes comes before the wait: the end of its input tells the server to exit.
        // The -1 values make a second call, such as the destructor's after an explicit close, do
        // nothing.
        m_write = m_read = -1;
        if (m_pid > 0) {
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    int m_write = -1;
    int m_read = -1;
    int m_timeoutMs;
};

// A fake server: every complete request goes to the script, whose answer packets are queued.
// The version request is answered by the script too (its type is 1, it carries no id).
class ScriptedSftpPeer : public ByteChannel
{
public:
    struct Request
    {
        std::uint8_t type = 0;
        std::uint32_t id = 0;
        QByteArray payload; // after the id (after the version for the version request)
        // The payload to read from (the id already taken).
        sftp::PacketReader reader() const
        {
            // The packet is rebuilt without its length prefix.
            QByteArray packet(1, char(type));
            char bytes[4];
            qToBigEndian(id, bytes);
            packet.append(bytes, 4).append(payload);
            return sftp::PacketReader(packet);
        }
    };
    using Script = std::function<QByteArray(const Request&)>;

    explicit ScriptedSftpPeer(Script script, std::vector<Request>* log = nullptr) : m_script(std::move(script)), m_log(log) {}

    void write(const char* data, std::size_t size) override
    {
        m_in.append(data, qsizetype(size));
        // One write may hold several requests or a piece of one; an incomplete request stays in
        // m_in for the next call.
        while (m_in.size() >= 4) {
            const auto length = qFromBigEndian<std::uint32_t>(m_in.constData());
            if (m_in.size() < qsizetype(4 + length))
                break;
            Request request;
            request.type = std::uint8_t(m_in.at(4));
            request.id = qFromBigEndian<std::uint32_t>(m_in.constData() + 5);
            // The length leaves out its own four bytes. With length 9 the packet takes 13 bytes:
            // type at 4, id at 5 to 8, and 9 - 5 = 4 payload bytes from 9.
            request.payload = m_in.mid(9, qsizetype(length) - 5);
            m_in.remove(0, qsizetype(4 + length));
            if (m_log)
                m_log->push_back(request);
            // An empty answer queues nothing, which lets a script play a silent server.
            m_out.append(m_script(request));
        }
    }
    std::size_t readSome(char* data, std::size_t size) override
    {
        if (m_out.isEmpty())
            throw RemoteError(QStringLiteral("the fake server has nothing to say"), RemoteError::Kind::TimedOut);
        const std::size_t n = std::min<std::size_t>(size, std::size_t(m_out.size()));
        std::memcpy(data, m_out.constData(), n);
        m_out.remove(0, qsizetype(n));
        return n;
    }
    void close() override {}

private:
    Script m_script;
    // Optional and not owned; it must outlive the peer.
    std::vector<Request>* m_log;
    QByteArray m_in;
    QByteArray m_out;
};

// Answers the fake server gives.
namespace fakeReply {
inline QByteArray version(std::uint32_t version)
{
    return sftp::PacketBuilder(sftp::Version, version).finish();
}
inline QByteArray status(std::uint32_t id, std::uint32_t code, const QByteArray& message = {}, bool withStrings = true)
{
    sftp::PacketBuilder packet(sftp::Status, id);
    packet.u32(code);
    // Without the strings the packet ends after the code.
    if (withStrings)
        packet.string(message).string(QByteArrayLiteral("en"));
    return packet.finish();
}
inline QByteArray handle(std::uint32_t id, const QByteArray& handle = QByteArrayLiteral("H1"))
{
    return sftp::PacketBuilder(sftp::Handle, id).string(handle).finish();
}
inline QByteArray name(std::uint32_t id, const QByteArray& name, const QByteArray& longName = {}, bool withAttributes = false)
{
    sftp::PacketBuilder packet(sftp::Name, id);
    packet.u32(1).string(name).string(longName);
    // A zero flags word is an attribute block with no fields.
    if (withAttributes)
        packet.u32(0);
    return packet.finish();
}
inline QByteArray sizeAttributes(std::uint32_t id, std::uint64_t size)
{
    sftp::FileAttributes attributes;
    attributes.flags = sftp::HasSize;
    attributes.size = size;
    return sftp::PacketBuilder(sftp::Attrs, id).attributes(attributes).finish();
}
inline QByteArray data(std::uint32_t id, const QByteArray& bytes)
{
    return sftp::PacketBuilder(sftp::Data, id).string(bytes).finish();
}
} // namespace fakeReply
