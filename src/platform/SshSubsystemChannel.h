#pragma once
// One SSH-2 session (libssh) carrying one channel that runs a subsystem ("sftp") or a command,
// byte stream. The server's host key is checked against an OpenSSH known-hosts file before
// anything of the user's is sent: a key on record must match, a changed key ends the connection
// with a refusal, and an unknown key is stored only when the approver accepts its SHA-256
// fingerprint. The password goes to the server only, never to a log or an error text.
#include "ByteChannel.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct SshLogin
{
    QString host;
    int port = 22;
    QString user;
    QString password;        // tried after the keys; empty: no password login
    bool publicKeys = false; // try the agent and the user's own keys first
    QString identityFile;    // a private key to offer (also taken by the key login)
    int timeoutMs = 60000;   // connect and receive time-out
    QString knownHostsFile;  // OpenSSH format; created when a key is accepted
};

struct HostKeyFacts
{
    QString host;
    int port = 22;
    QString keyType;     // "ssh-ed25519", ...
    QString fingerprint; // "SHA256:..." as OpenSSH shows it
};

// Asked when a server's key is not on record; the user interface answers.
class HostKeyApprover
{
public:
    virtual ~HostKeyApprover() = default;
    virtual bool acceptUnknownHostKey(const HostKeyFacts& key) = 0;
    // Told when a server's key differs from the one on record, before the connection is refused.
    virtual void hostKeyChanged(const HostKeyFacts& /*key*/, const QString& /*knownHostsFile*/) {}
};

class SshSubsystemChannel : public ByteChannel
{
public:
    // Connects, checks the host key, logs in and starts the subsystem; throws RemoteError and
    // leaves nothing open when any step fails.
    static std::unique_ptr<SshSubsystemChannel> open(const SshLogin& login, const char* subsystem, HostKeyApprover& approver);
    // The same, running a command instead of a subsystem: the stream is its standard input and
    // output. The command is given to the user's shell as it is: quote what it names.
    static std::unique_ptr<SshSubsystemChannel> openCommand(const SshLogin& login, const QByteArray& command, HostKeyApprover& approver);
    ~SshSubsystemChannel() override;

    void write(const char* data, std::size_t size) override;
    std::size_t readSome(char* data, std::size_t size) override;
    void close() override;

    // A command's standard output up to its end.
    QByteArray readToEnd();
    // What a command wrote to its standard error so far.
    QString errorOutput();
    // Sends the end of the input and waits for the command to end; -1 when it gave no status.
    int exitStatus();

private:
    struct Session;
    static std::unique_ptr<Session> startSession(const SshLogin& login, HostKeyApprover& approver);
    explicit SshSubsystemChannel(std::unique_ptr<Session> session, int timeoutMs);
    std::unique_ptr<Session> m_session;
    int m_timeoutMs;
};
