/*
 * Carries TCP connections between local clients and servers on one thread that waits in poll. Each
 * round of run() may accept a connection, read its CONNECT request, open the server socket, or
 * move bytes through the two buffers of a link. The handlers return false when a link is to be
 * dropped, and run() destroys dropped links at the end of the round. Other threads steer the loop
 * through atomics set before a write to the eventfd, and read the last failure under a mutex.
 */
#include "platform/net/module/TunnelRelay.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr qsizetype kChunk = 64 * 1024;
constexpr qsizetype kLongestRequest = 8 * 1024;
// Qt opens a few connections per request (redirects, parallel HTTP/1 channels); more is abuse.
constexpr std::size_t kMaxLinks = 32;
} // namespace

struct TunnelRelay::Link
{
    // Request becomes Connecting when the connect has been started, and Relaying when it has
    // succeeded. A refusal in either of the first two steps leads to Closing, which lasts until
    // the reply has gone out.
    enum class Step { Request, Connecting, Relaying, Closing };
    int client = -1;
    int server = -1;
    Step step = Step::Request;
    QByteArray request; // the CONNECT request while it comes
    QByteArray toClient;
    QByteArray toServer;
    bool serverEnded = false; // the server closed; its last bytes may still be on their way to Qt

    ~Link()
    {
        if (client >= 0)
            ::close(client);
        if (server >= 0)
            ::close(server);
    }
};

TunnelRelay::TunnelRelay()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in the zeroed address is 0, so the kernel picks a free one and getsockname tells
    // which. On failure m_port stays 0 and no thread starts.
    if (m_listener < 0 || m_wake < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listener, 16) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    // Started last: the thread uses both descriptors and compares m_port in ownUser(), so they
    // must be set by then.
    m_thread = std::thread([this] { run(); });
}

TunnelRelay::~TunnelRelay()
{
    // The thread must have ended before m_wake is closed, since it polls and reads that
    // descriptor. run() sets m_listener to -1 when it closes it, so it is not closed twice.
    cut();
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
    if (m_wake >= 0)
        ::close(m_wake);
}

void TunnelRelay::allowIncoming(qint64 total)
{
    m_allowed = total;
    wake();
}

QString TunnelRelay::lastFailure() const
{
    std::lock_guard lock(m_failureLock);
    return m_failure;
}

void TunnelRelay::cut()
{
    // Set before the wake: the other way round, the loop could drain the eventfd, still see false
    // and go back to an endless wait.
    m_cut = true;
    wake();
}

void TunnelRelay::wake()
{
    if (m_wake >= 0) {
        const std::uint64_t one = 1;
        // A failed write does no harm: the eventfd refuses one only when its counter is nearly
        // full, and a counter above 0 already ends the wait.
        [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
    }
}

void TunnelRelay::run()
{
    std::vector<pollfd> polled;
    std::vector<Link*> owners; // the link of each polled socket after the first two
    while (!m_cut) {
        polled.clear();
        owners.clear();
        // At the allowance nothing more is read from the servers until it grows.
        const qint64 allowed = m_allowed;
        const bool holding = allowed >= 0 && m_counted >= allowed;
        polled.push_back({m_wake, POLLIN, 0});
        // At the limit the listener keeps its place with no events asked, so the indexes below
        // still hold; new connections wait in the backlog.
        polled.push_back({m_listener, short(m_links.size() < kMaxLinks ? POLLIN : 0), 0});
        for (const auto& link : m_links) {
            // A side is read only while what it sent before has gone on: Qt's reading paces the servers.
            short clientEvents = 0;
            if (link->toServer.isEmpty() && (link->step == Link::Step::Request || link->step == Link::Step::Relaying))
                clientEvents |= POLLIN;
            if (!link->toClient.isEmpty())
                clientEvents |= POLLOUT;
            polled.push_back({link->client, clientEvents, 0});
            owners.push_back(link.get());
            short serverEvents = 0;
            // A non-blocking connect reports its end, good or bad, by making the socket writable.
            if (link->step == Link::Step::Connecting || !link->toServer.isEmpty())
                serverEvents |= POLLOUT;
            if (link->step == Link::Step::Relaying && link->toClient.isEmpty() && !holding)
                serverEvents |= POLLIN;
            // A server held back is not watched at all: its hang-up is seen once it is read again.
            if (link->server >= 0 && serverEvents != 0) {
                // poll reports a hang-up even when no events are asked for, so a held-back server
                // left in the list would make the loop spin.
                polled.push_back({link->server, serverEvents, 0});
                owners.push_back(link.get());
            }
        }
        if (::poll(polled.data(), nfds_t(polled.size()), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (polled[0].revents) {
            std::uint64_t count = 0;
            // One read sets the counter back to 0, so several wakes since the last round cost one
            // pass.
            [[maybe_unused]] const auto got = ::read(m_wake, &count, sizeof count);
        }
        if (m_cut)
            break;
        if (polled[1].revents & POLLIN)
            accept();
        std::vector<Link*> done;
        for (std::size_t i = 2; i < polled.size(); ++i) {
            Link& link = *owners[i - 2];
            const short events = polled[i].revents;
            // A link can have two entries, client first. When the client's entry has ended the
            // link, the server's entry must be skipped.
            if (!events || std::find(done.begin(), done.end(), &link) != done.end())
                continue;
            bool keep = true;
            if (polled[i].fd == link.client) {
                // A hang-up or an error is also handled by reading: recv then gives the remaining
                // bytes, the end or the error code.
                if (events & (POLLIN | POLLHUP | POLLERR))
                    keep = readClient(link);
                if (keep && (events & POLLOUT))
                    keep = flush(link.client, link.toClient);
            } else if (link.step == Link::Step::Connecting) {
                keep = connected(link);
            } else {
                if (events & (POLLIN | POLLHUP | POLLERR))
                    keep = readServer(link);
                if (keep && (events & POLLOUT))
                    keep = flush(link.server, link.toServer);
            }
            // A link whose server ended, or whose refusal was said, ends once its last bytes went to Qt.
            if (keep && (link.serverEnded || link.step == Link::Step::Closing) && link.toClient.isEmpty())
                keep = false;
            if (!keep)
                done.push_back(&link);
        }
        // Destroying a Link closes its sockets. It waits until here because owners holds plain
        // pointers to the links during the round.
        std::erase_if(m_links, [&done](const auto& link) { return std::find(done.begin(), done.end(), link.get()) != done.end(); });
    }
    // Cut: every connection ends now; Qt sees each closed.
    m_links.clear();
    ::close(m_listener);
    m_listener = -1;
}

void TunnelRelay::accept()
{
    // One connection is taken per round; poll reports the listener again while others wait. The
    // flags are given here because Linux does not pass them on from the listener.
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return;
    if (!ownUser(fd)) {
        ::close(fd);
        return;
    }
    auto link = std::make_unique<Link>();
    link->client = fd;
    // The new link is first polled in the next round. Growth of the vector moves only the
    // unique_ptrs, so the pointers in owners stay valid.
    m_links.push_back(std::move(link));
}

bool TunnelRelay::ownUser(int fd) const
{
    // The kernel's table of TCP sockets names the user of each: the peer's socket is the one
    // whose local end is the peer's address and whose remote end is this listener.
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0 || peer.sin_family != AF_INET)
        return false;
    const QByteArray local =
        QByteArray::number(ntohl(peer.sin_addr.s_addr) == INADDR_LOOPBACK ? 0x0100007F : 0, 16).rightJustified(8, '0').toUpper() + ':'
        + QByteArray::number(ntohs(peer.sin_port), 16).rightJustified(4, '0').toUpper();
    const QByteArray remote = "0100007F:" + QByteArray::number(m_port, 16).rightJustified(4, '0').toUpper();
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    // The table has no size to read up to: it is read whole.
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // sl, local, remote, state, queues, timer, retransmits, uid, ...
        if (fields.size() > 7 && fields[1] == local && fields[2] == remote)
            return fields[7].toUInt() == ::geteuid();
    }
    return false;
}

// Sends what the socket takes now and leaves the rest in `pending`, for which run() then asks
// POLLOUT. False means a real error. Without MSG_NOSIGNAL, writing to a closed peer would raise
// SIGPIPE, which by default ends the process.
bool TunnelRelay::flush(int fd, QByteArray& pending)
{
    while (!pending.isEmpty()) {
        const ssize_t sent = ::send(fd, pending.constData(), std::size_t(pending.size()), MSG_NOSIGNAL);
        if (sent < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        pending.remove(0, sent);
    }
    return true;
}

bool TunnelRelay::readClient(Link& link)
{
    char buffer[kChunk];
    const ssize_t got = ::recv(link.client, buffer, sizeof buffer, 0);
    if (got < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (got == 0)
        return false; // Qt ends a connection only when it is done with it
    if (link.step == Link::Step::Relaying) {
        link.toServer.append(buffer, got);
        return flush(link.server, link.toServer);
    }
    link.request.append(buffer, got);
    const qsizetype end = link.request.indexOf("\r\n\r\n");
    // The blank line has not come yet: wait for more, but drop the link without a reply once over
    // 8192 bytes are held.
    if (end < 0)
        return link.request.size() <= kLongestRequest;
    // Bytes after the blank line already belong to the tunnel. With the blank line at 60 and 70
    // bytes read, the last 6 are kept for the server.
    link.toServer = link.request.mid(end + 4); // sent once the tunnel stands
    link.request.truncate(end);
    return connectServer(link);
}

bool TunnelRelay::readServer(Link& link)
{
    char buffer[kChunk];
    const qint64 allowed = m_allowed;
    // Reads no further than the allowance: with 100000 allowed and 90000 counted, at most 10000
    // bytes are taken, though the buffer holds 65536.
    const qint64 room = allowed < 0 ? qint64(sizeof buffer) : std::min<qint64>(sizeof buffer, allowed - m_counted);
    // Another link may have used up the allowance in this same round. A recv of length 0 would
    // return 0 and pass for the server's end.
    if (room <= 0)
        return true;
    const ssize_t got = ::recv(link.server, buffer, std::size_t(room), 0);
    if (got < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (got == 0) {
        // What came still goes to Qt; the link ends after it.
        ::close(link.server);
        // Takes the socket out of the next poll and keeps ~Link() from closing the number again,
        // which another socket may have by then.
        link.server = -1;
        link.serverEnded = true;
        return true;
    }
    m_counted += got;
    link.toClient.append(buffer, got);
    return flush(link.client, link.toClient);
}

bool TunnelRelay::refuse(Link& link, const QByteArray& status, int error)
{
    // Refusals of a malformed request pass 0 and leave the last connection failure as it was.
    if (error != 0) {
        std::lock_guard lock(m_failureLock);
        m_failure = QString::fromLocal8Bit(std::strerror(error));
    }
    link.toClient += "HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    link.step = Link::Step::Closing;
    return flush(link.client, link.toClient);
}

bool TunnelRelay::connectServer(Link& link)
{
    // "CONNECT 192.0.2.1:443 HTTP/1.1" or "CONNECT [2001:db8::1]:443 HTTP/1.1", the headers after.
    const QList<QByteArray> words = link.request.left(link.request.indexOf("\r\n")).split(' ');
    if (words.size() != 3 || words[0] != "CONNECT")
        return refuse(link, "405 Method Not Allowed", 0);
    const QByteArray& target = words[1];
    // The last colon, because an IPv6 address has its own: "[2001:db8::1]:443" gives port 443 and,
    // without brackets, host 2001:db8::1.
    const qsizetype colon = target.lastIndexOf(':');
    bool portOk = false;
    const uint port = target.mid(colon + 1).toUInt(&portOk);
    QByteArray host = target.left(colon);
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    sockaddr_storage address{};
    socklen_t addressSize = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    // The range is checked before the cast to 16 bits, which would turn 65979 into 443.
    if (colon <= 0 || !portOk || port == 0 || port > 65535)
        return refuse(link, "400 Bad Request", 0);
    if (::inet_pton(AF_INET, host.constData(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(std::uint16_t(port));
        addressSize = sizeof(sockaddr_in);
    } else if (::inet_pton(AF_INET6, host.constData(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(std::uint16_t(port));
        addressSize = sizeof(sockaddr_in6);
    } else {
        return refuse(link, "400 Bad Request", 0);
    }
    link.request.clear();
    link.server = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (link.server < 0)
        return refuse(link, "503 Service Unavailable", errno);
    // EINPROGRESS is the usual answer here; connected() learns the outcome. A connect that
    // succeeds at once takes the same way, as its socket is writable.
    if (::connect(link.server, reinterpret_cast<sockaddr*>(&address), addressSize) != 0 && errno != EINPROGRESS)
        return refuse(link, "503 Service Unavailable", errno);
    link.step = Link::Step::Connecting;
    return true;
}

bool TunnelRelay::connected(Link& link)
{
    int error = 0;
    socklen_t size = sizeof error;
    // Writability alone does not tell success from failure; SO_ERROR holds the result of the
    // connect, 0 when it stands.
    if (::getsockopt(link.server, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        error = errno;
    if (error != 0)
        return refuse(link, "503 Service Unavailable", error);
    link.step = Link::Step::Relaying;
    // Queued before the first read from the server, so the reply precedes the server's bytes. What
    // the client sent early goes out now.
    link.toClient += "HTTP/1.1 200 Connection established\r\n\r\n";
    return flush(link.client, link.toClient) && flush(link.server, link.toServer);
}
