#pragma once
// A blocking, ordered byte stream to a peer: an SSH channel, or the pipes of a child process in
// the tests. Every failure, time-out and refusal arrives as a RemoteError.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <exception>

class RemoteError : public std::exception
{
public:
    enum class Kind {
        Failure,         // the operation failed; the message says why
        TimedOut,        // nothing arrived within the receive time-out
        Closed,          // the peer closed the stream
        HostKeyRejected, // the user did not accept an unknown host key
        HostKeyChanged,  // the host's key differs from the one on record
        LoginRefused,    // the server refused the user's credentials
        CutOff,          // the program's closing stopped a transfer midway
        Cancelled,       // the user (or a deadline) stopped a transfer; nothing of it stays
    };
    explicit RemoteError(QString message, Kind kind = Kind::Failure);
    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
    Kind m_kind;
};

class ByteChannel
{
public:
    virtual ~ByteChannel() = default;
    // Sends every byte, or throws.
    virtual void write(const char* data, std::size_t size) = 0;
    // Returns at least one byte and at most size; waits at most the receive time-out.
    virtual std::size_t readSome(char* data, std::size_t size) = 0;
    // Ends the stream; never throws.
    virtual void close() = 0;
};
