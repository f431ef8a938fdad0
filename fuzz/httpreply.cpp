// HTTP replies as the program's requests take them (the update check, the link checker,
// downloads): a server on 127.0.0.1 answers with the input and closes. Any answer ends in time;
// a body never outgrows the request's bound, and what the result says of it holds: its size,
// the type without parameters, a status only with a response.
#include "FuzzSupport.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "platform/HttpRequests.h"

namespace {
// One connection at a time: the request is read up to its blank line, then `reply` is sent and
// the connection closed.
class OneReplyServer
{
public:
    OneReplyServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_listener, 8) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            std::abort();
        m_port = ntohs(address.sin_port);
        std::thread([this] { serve(); }).detach();
    }
    int port() const { return m_port; }
    void setReply(const QByteArray& reply)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_reply = reply;
    }

private:
    void serve()
    {
        for (;;) {
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            QByteArray request;
            char block[4096];
            while (!request.contains("\r\n\r\n") && request.size() < 65536) {
                const ssize_t n = ::recv(fd, block, sizeof block, 0);
                if (n <= 0)
                    break;
                request.append(block, n);
            }
            QByteArray reply;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                reply = m_reply;
            }
            for (qsizetype at = 0; at < reply.size();) {
                const ssize_t n = ::send(fd, reply.constData() + at, size_t(reply.size() - at), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                at += n;
            }
            ::shutdown(fd, SHUT_WR);
            while (::recv(fd, block, sizeof block, 0) > 0) {}
            ::close(fd);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    QByteArray m_reply;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool modules = [] {
        if (qEnvironmentVariableIsEmpty("NORVANE_MODULE_DIR"))
            qputenv("NORVANE_MODULE_DIR", NORVANE_FUZZ_MODULE_DIR);
        return true;
    }();
    (void)modules;
    static OneReplyServer server;
    server.setReply(fuzz::bytes(data, size));
    HttpRequests::Options options;
    options.maxBytes = 1024;
    options.deadlineMs = 10000;
    options.followRedirects = false;
    const HttpResult r = HttpRequests::get(QStringLiteral("http://127.0.0.1:%1/page.html").arg(server.port()), 10000, options);
    FUZZ_CHECK(r.ended != HttpResult::Ended::Deadline && r.ended != HttpResult::Ended::Idle);
    FUZZ_CHECK(r.body.size() <= options.maxBytes);
    FUZZ_CHECK(r.ended != HttpResult::Ended::Normally || !r.complete || r.size == r.body.size());
    FUZZ_CHECK(!r.mimeType.contains(QLatin1Char(';')) && r.mimeType == r.mimeType.trimmed());
    FUZZ_CHECK(r.performed || r.status == 0);
    FUZZ_CHECK(!r.ok() || (r.status >= 200 && r.status < 300));
    return 0;
}
