#pragma once
// A tunnelling proxy (HTTP CONNECT) on 127.0.0.1 that carries the connections of one web
// request, so that the program holds the other end of each of them. Qt Network reads a reply's
// header block on a thread of its own until its socket runs dry: straight from a server that
// sends header lines without end, that thread never leaves its loop, where neither the
// request's deadline nor an abort reaches it, and the block grows in memory. Through the relay
// Qt reads from a buffer of its own of bounded size, so it comes back to its events; the reader
// of the reply says how much the servers may send before the headers are whole; and cut() ends
// every connection at once, whatever Qt is doing: Qt then sees the connection closed.
//
// Only connections of the program's own user are taken. The relay takes addresses only: Qt
// looks names up itself.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TunnelRelay
{
public:
    TunnelRelay();
    ~TunnelRelay(); // cuts every connection and waits for the relay's thread
    TunnelRelay(const TunnelRelay&) = delete;
    TunnelRelay& operator=(const TunnelRelay&) = delete;

    // False when no port could be had; requests then go without the relay.
    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }

    // The bytes the servers may have sent through the relay in all, counted from its start;
    // nothing more is read from them until this grows. Below 0: no limit.
    void allowIncoming(qint64 total);
    qint64 incoming() const { return m_counted.load(); }
    // Why the last connection to a server failed ("Connection refused"); empty when none did.
    QString lastFailure() const;
    // Closes every connection and takes no new one. Any thread.
    void cut();

private:
    struct Link;

    void run();
    void accept();
    // False when the link is done with and is to be closed.
    bool readClient(Link& link);
    bool readServer(Link& link);
    bool connectServer(Link& link);
    bool connected(Link& link);
    bool refuse(Link& link, const QByteArray& status, int error);
    static bool flush(int fd, QByteArray& pending);
    // Whether the peer of an accepted connection on 127.0.0.1 belongs to this process's user.
    bool ownUser(int fd) const;
    void wake();

    int m_listener = -1;
    int m_wake = -1; // an eventfd: cut() and a new allowance end the wait of the loop
    quint16 m_port = 0;
    std::atomic_bool m_cut{false};
    std::atomic<qint64> m_allowed{-1};
    std::atomic<qint64> m_counted{0};
    mutable std::mutex m_failureLock;
    QString m_failure;
    std::vector<std::unique_ptr<Link>> m_links; // the relay's thread only
    std::thread m_thread;
};
