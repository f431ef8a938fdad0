/*
 * Runs one subsystem or one command over an SSH connection of its own and exposes it as a byte
 * stream. open() and openCommand() share startSession(), which connects, checks the host key, logs
 * in and opens a channel, in that order; they differ only in the request they then send. The
 * resulting object owns the Session, and its reads and writes go through that channel until
 * close() releases it. Failures surface as RemoteError, whose kind lets a caller tell a closed
 * connection from a timeout or a refused login.
 */
#include "SshSubsystemChannel.h"

#include <QDir>
#include <QFileInfo>

#include "platform/SshLibrary.h"

#include <algorithm>

namespace {
// libssh is opened with the first session (SshLibrary).
const SshLibrary& ssh()
{
    return SshLibrary::get();
}
} // namespace

// Frees the libssh objects in the right order whatever step failed.
struct SshSubsystemChannel::Session
{
    ssh_session session = nullptr;
    ssh_channel channel = nullptr;
    ~Session() { release(); }
    // Runs from both close() and the destructor. Each pointer is nulled once freed, so a second
    // run does nothing. The channel goes first because it belongs to the session and needs it for
    // its closing messages.
    void release()
    {
        if (channel) {
            if (ssh().ssh_channel_is_open(channel)) {
                ssh().ssh_channel_send_eof(channel);
                ssh().ssh_channel_close(channel);
            }
            ssh().ssh_channel_free(channel);
            channel = nullptr;
        }
        if (session) {
            if (ssh().ssh_is_connected(session))
                ssh().ssh_disconnect(session);
            ssh().ssh_free(session);
            session = nullptr;
        }
    }
};

namespace {

QString endpoint(const SshLogin& login)
{
    return login.host + QLatin1Char(':') + QString::number(login.port);
}

// The text belongs to the session, so it is copied here, while the session still exists. A throw
// in startSession() builds its message before unwinding frees the session.
QString libraryError(ssh_session session)
{
    return QString::fromUtf8(ssh().ssh_get_error(session));
}

void setOption(ssh_session session, ssh_options_e option, const void* value)
{
    if (ssh().ssh_options_set(session, option, value) != SSH_OK)
        throw RemoteError(QStringLiteral("Az SSH-beállítás nem sikerült: %1").arg(libraryError(session)));
}

// Collects what the user is shown about the server's key. If the hash cannot be computed the
// fingerprint stays empty and the facts are still returned. The key and the hash are libssh's
// allocations and are released here.
HostKeyFacts serverKey(ssh_session session, const SshLogin& login)
{
    HostKeyFacts facts{login.host, login.port, {}, {}};
    ssh_key key = nullptr;
    if (ssh().ssh_get_server_publickey(session, &key) != SSH_OK)
        throw RemoteError(QStringLiteral("A kiszolgáló nem küldött azonosító kulcsot: %1").arg(endpoint(login)));
    facts.keyType = QString::fromLatin1(ssh().ssh_key_type_to_char(ssh().ssh_key_type(key)));
    unsigned char* hash = nullptr;
    size_t hashLength = 0;
    if (ssh().ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &hashLength) == SSH_OK) {
        char* text = ssh().ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, hashLength);
        facts.fingerprint = QString::fromLatin1(text);
        ssh().ssh_string_free_char(text);
        ssh().ssh_clean_pubkey_hash(&hash);
    }
    ssh().ssh_key_free(key);
    return facts;
}

// Must run after ssh_connect() and before logIn(), so that no password or key signature goes to a
// server whose identity has not been accepted. Returning normally means the key was already known,
// or was accepted and stored.
void checkHostKey(ssh_session session, const SshLogin& login, HostKeyApprover& approver)
{
    const HostKeyFacts facts = serverKey(session, login);
    switch (ssh().ssh_session_is_known_server(session)) {
    case SSH_KNOWN_HOSTS_OK:
        return;
    // A different key, or a key of another type than the one on record, ends the connection. The
    // approver is told but has no say, unlike for an unknown host.
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
        approver.hostKeyChanged(facts, login.knownHostsFile);
        throw RemoteError(QStringLiteral("A(z) %1 kiszolgáló azonosító kulcsa megváltozott (%2 %3), ezért a kapcsolat megszakadt, és "
                                         "semmi nem lett elküldve. Ha a változás várható volt, törölje a régi kulcsot a(z) %4 fájlból.")
                              .arg(endpoint(login), facts.keyType, facts.fingerprint, login.knownHostsFile),
                          RemoteError::Kind::HostKeyChanged);
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND:
        break;
    case SSH_KNOWN_HOSTS_ERROR:
        throw RemoteError(QStringLiteral("Az ismert kiszolgálók fájlja nem olvasható: %1").arg(login.knownHostsFile));
    }
    if (!approver.acceptUnknownHostKey(facts))
        throw RemoteError(QStringLiteral("A(z) %1 kiszolgáló kulcsát (%2) nem fogadta el, a kapcsolat megszakadt.")
                              .arg(endpoint(login), facts.fingerprint),
                          RemoteError::Kind::HostKeyRejected);
    // The folder is made first, so that a missing one does not stop the first key from being
    // stored. If storing fails, the connection ends even though the key was accepted.
    QDir().mkpath(QFileInfo(login.knownHostsFile).absolutePath());
    if (ssh().ssh_session_update_known_hosts(session) != SSH_OK)
        throw RemoteError(QStringLiteral("A kiszolgáló kulcsa nem írható az ismert kiszolgálók fájljába: %1").arg(login.knownHostsFile));
}

// Tries the identity file, then the keys libssh finds by itself, then the password, and stops at
// the first success. A key file that cannot be loaded or is refused is no error: the next method
// gets its turn. Only SSH_AUTH_SUCCESS counts, so a partial success moves on as well.
bool logIn(ssh_session session, const SshLogin& login)
{
    if (!login.identityFile.isEmpty()) {
        ssh_key key = nullptr;
        if (ssh().ssh_pki_import_privkey_file(login.identityFile.toUtf8().constData(), nullptr, nullptr, nullptr, &key) == SSH_OK) {
            // The user name is null because SSH_OPTIONS_USER has already set it on the session.
            const int result = ssh().ssh_userauth_publickey(session, nullptr, key);
            ssh().ssh_key_free(key);
            if (result == SSH_AUTH_SUCCESS)
                return true;
        }
    }
    if (login.publicKeys && ssh().ssh_userauth_publickey_auto(session, nullptr, nullptr) == SSH_AUTH_SUCCESS)
        return true;
    if (!login.password.isEmpty())
        return ssh().ssh_userauth_password(session, nullptr, login.password.toUtf8().constData()) == SSH_AUTH_SUCCESS;
    return false;
}

} // namespace

std::unique_ptr<SshSubsystemChannel::Session> SshSubsystemChannel::startSession(const SshLogin& login, HostKeyApprover& approver)
{
    // The Session owns the handles from the start, so a throw at any later step frees what exists
    // so far.
    auto state = std::make_unique<Session>();
    state->session = ssh().ssh_new();
    if (!state->session)
        throw RemoteError(QStringLiteral("Az SSH-munkamenet nem hozható létre."));
    ssh_session session = state->session;
    const QByteArray host = login.host.toUtf8();
    const QByteArray user = login.user.toUtf8();
    const QByteArray knownHosts = login.knownHostsFile.toUtf8();
    const int port = login.port;
    // libssh takes whole seconds here, so milliseconds are rounded up and kept at 1 or more: 1500
    // gives 2499 / 1000 = 2, and 0 gives 1. The variable is a long because setOption() passes an
    // untyped pointer and libssh reads a long through it.
    const long timeoutSeconds = std::max(1, (login.timeoutMs + 999) / 1000);
    const int on = 1;
    const bool off = false;
    // The user's own ssh configuration is not read: the profile says everything.
    setOption(session, SSH_OPTIONS_PROCESS_CONFIG, &off);
    setOption(session, SSH_OPTIONS_HOST, host.constData());
    setOption(session, SSH_OPTIONS_PORT, &port);
    setOption(session, SSH_OPTIONS_USER, user.constData());
    setOption(session, SSH_OPTIONS_TIMEOUT, &timeoutSeconds);
    setOption(session, SSH_OPTIONS_NODELAY, &on);
    setOption(session, SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData());
    if (ssh().ssh_connect(session) != SSH_OK)
        throw RemoteError(QStringLiteral("Nem sikerült kapcsolódni: %1 (%2)").arg(endpoint(login), libraryError(session)));
    checkHostKey(session, login, approver);
    if (!logIn(session, login))
        throw RemoteError(QStringLiteral("A bejelentkezés nem sikerült: %1@%2").arg(login.user, endpoint(login)),
                          RemoteError::Kind::LoginRefused);
    state->channel = ssh().ssh_channel_new(session);
    if (!state->channel || ssh().ssh_channel_open_session(state->channel) != SSH_OK)
        throw RemoteError(QStringLiteral("Az SSH-csatorna nem nyitható meg: %1 (%2)").arg(endpoint(login), libraryError(session)));
    return state;
}

std::unique_ptr<SshSubsystemChannel> SshSubsystemChannel::open(const SshLogin& login, const char* subsystem, HostKeyApprover& approver)
{
    std::unique_ptr<Session> state = startSession(login, approver);
    if (ssh().ssh_channel_request_subsystem(state->channel, subsystem) != SSH_OK)
        throw RemoteError(QStringLiteral("A(z) \"%1\" alrendszer nem indítható: %2 (%3)")
                              .arg(QString::fromLatin1(subsystem), endpoint(login), libraryError(state->session)));
    return std::unique_ptr<SshSubsystemChannel>(new SshSubsystemChannel(std::move(state), login.timeoutMs));
}

// An SSH channel carries one subsystem or one command, so this starts a session of its own as
// open() does. The command is passed as a C string and ends at its first zero byte.
std::unique_ptr<SshSubsystemChannel> SshSubsystemChannel::openCommand(const SshLogin& login, const QByteArray& command,
                                                                      HostKeyApprover& approver)
{
    std::unique_ptr<Session> state = startSession(login, approver);
    if (ssh().ssh_channel_request_exec(state->channel, command.constData()) != SSH_OK)
        throw RemoteError(QStringLiteral("A parancs nem indítható: %1 (%2)").arg(endpoint(login), libraryError(state->session)));
    return std::unique_ptr<SshSubsystemChannel>(new SshSubsystemChannel(std::move(state), login.timeoutMs));
}

SshSubsystemChannel::SshSubsystemChannel(std::unique_ptr<Session> session, int timeoutMs)
    : m_session(std::move(session)), m_timeoutMs(timeoutMs)
{}

// Defined here, where Session is a complete type, as the unique_ptr needs that to delete it.
SshSubsystemChannel::~SshSubsystemChannel() = default;

void SshSubsystemChannel::write(const char* data, std::size_t size)
{
    if (!m_session->channel)
        throw RemoteError(QStringLiteral("A kapcsolat le van zárva."), RemoteError::Kind::Closed);
    // Sends at most 1 MiB per call, which also keeps the size within uint32_t: 2.5 MiB goes out as
    // 1, 1 and 0.5. libssh may take less than offered, so the loop advances by what was really
    // written.
    while (size > 0) {
        const uint32_t part = static_cast<uint32_t>(std::min<std::size_t>(size, 1u << 20));
        const int written = ssh().ssh_channel_write(m_session->channel, data, part);
        if (written == SSH_ERROR || written < 0)
            throw RemoteError(QStringLiteral("Az adatküldés nem sikerült: %1").arg(libraryError(m_session->session)),
                              RemoteError::Kind::Closed);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Returns as soon as some bytes are there, possibly fewer than asked for. It does not return 0:
// the end of the stream and a timeout are both thrown, so `size` must be at least 1.
std::size_t SshSubsystemChannel::readSome(char* data, std::size_t size)
{
    if (!m_session->channel)
        throw RemoteError(QStringLiteral("A kapcsolat le van zárva."), RemoteError::Kind::Closed);
    const uint32_t want = static_cast<uint32_t>(std::min<std::size_t>(size, 1u << 20));
    const int got = ssh().ssh_channel_read_timeout(m_session->channel, data, want, 0, m_timeoutMs);
    if (got > 0)
        return static_cast<std::size_t>(got);
    if (got == SSH_ERROR)
        throw RemoteError(QStringLiteral("Az adatfogadás nem sikerült: %1").arg(libraryError(m_session->session)),
                          RemoteError::Kind::Closed);
    // No data and no error means either that the other side has finished or that the time ran out.
    // The channel state tells them apart.
    if (ssh().ssh_channel_is_eof(m_session->channel) || !ssh().ssh_channel_is_open(m_session->channel))
        throw RemoteError(QStringLiteral("A kiszolgáló lezárta a kapcsolatot."), RemoteError::Kind::Closed);
    throw RemoteError(QStringLiteral("Lejárt a várakozási idő (%1 ms), a kiszolgáló nem válaszolt.").arg(m_timeoutMs),
                      RemoteError::Kind::TimedOut);
}

// Here the end of the stream is the normal result, not an error as in readSome(). The timeout
// applies to each wait, not to the whole transfer, so a long output is fine while data keeps
// coming. A timeout or read error throws and drops what was collected. After close() the result is
// empty.
QByteArray SshSubsystemChannel::readToEnd()
{
    QByteArray out;
    char buffer[16384];
    while (m_session->channel) {
        const int got = ssh().ssh_channel_read_timeout(m_session->channel, buffer, sizeof buffer, 0, m_timeoutMs);
        if (got > 0) {
            out.append(buffer, got);
            continue;
        }
        if (got == SSH_ERROR)
            throw RemoteError(QStringLiteral("Az adatfogadás nem sikerült: %1").arg(libraryError(m_session->session)),
                              RemoteError::Kind::Closed);
        if (ssh().ssh_channel_is_eof(m_session->channel) || !ssh().ssh_channel_is_open(m_session->channel))
            break;
        throw RemoteError(QStringLiteral("Lejárt a várakozási idő (%1 ms), a kiszolgáló nem válaszolt.").arg(m_timeoutMs),
                          RemoteError::Kind::TimedOut);
    }
    return out;
}

QString SshSubsystemChannel::errorOutput()
{
    QByteArray text;
    char buffer[4096];
    int got = 0;
    // The 1 selects the error stream. Reading stops at the first 100 ms without data, at the end
    // or on an error, and none of these throws.
    while (m_session->channel && (got = ssh().ssh_channel_read_timeout(m_session->channel, buffer, sizeof buffer, 1, 100)) > 0)
        text.append(buffer, got);
    return QString::fromUtf8(text).trimmed();
}

int SshSubsystemChannel::exitStatus()
{
    if (!m_session->channel)
        return -1;
    // Tells the command that no more input comes, so one that reads to the end of its input can
    // finish and report its status. Nothing can be written after this, so call it last.
    ssh().ssh_channel_send_eof(m_session->channel);
    return ssh().ssh_channel_get_exit_status(m_session->channel);
}

// Frees the connection but keeps the object usable: write() and readSome() then throw Closed, and
// exitStatus() answers -1.
void SshSubsystemChannel::close()
{
    m_session->release();
}
