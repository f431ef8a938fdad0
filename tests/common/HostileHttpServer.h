#pragma once
// An HTTP server on 127.0.0.1 (python3 in a process of its own, so that what it sends costs the
// test nothing) that answers the way a hostile or broken server does, by the first segment of
// the path ("/endless/newversion.php?x" is "/endless"). Each request's method and path are kept
// in order. Paths:
//   /small        200, "hello"
//   /endless      200 without a length, a body that never ends, as fast as it goes
//   /huge         200 announcing 1 TiB, a body that never ends (HEAD: the headers only)
//   /trickle      200 without a length, a few bytes every 10 ms for ever (never idle)
//   /wronglength  200 announcing 100000 bytes, 1000 sent, then the connection closes
//   /loop         302 to itself
//   /nohead       HEAD is refused with 405; GET as /huge
//   /stall        the request is read and never answered
//   /endlessheaders  200, then header lines for ever, as fast as they go: the header block never ends
//   /trickleheaders  200, then a header line every 10 ms for ever (never idle)
//   /as/H/G       HEAD answered as H says, GET as G: a status code ("403"; a 3xx redirects to
//                 /small; the others send "hello" with its length), "hang" (read, never
//                 answered), "nolength" (200, "hello" without a length) or "chunked" (200,
//                 "hello" in one chunk)
// The endless header blocks add "CLOSED <path>" to the requests once the client closed the
// connection under them.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

class HostileHttpServer
{
public:
    static QString unavailable()
    {
        return QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty() ? QStringLiteral("python3 is not installed") : QString();
    }

    HostileHttpServer()
    {
        m_process.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript)});
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {}
        m_port = m_process.readLine().trimmed().toInt();
    }
    ~HostileHttpServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }
    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path)); }
    // "GET /small", "HEAD /nohead"... as the server read them so far.
    QStringList requests()
    {
        while (m_process.waitForReadyRead(200)) {}
        while (m_process.canReadLine())
            if (const QString line = QString::fromLatin1(m_process.readLine().trimmed()); !line.isEmpty())
                m_requests << line;
        return m_requests;
    }

private:
    static constexpr const char* kScript = R"PY(
import sys, threading, time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
BIG = 1 << 40
# Requests come in on several threads: each line is written whole, never interleaved.
PRINTING = threading.Lock()
class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *args): pass
    def head(self, code, length=None, extra=()):
        self.send_response(code)
        self.send_header("Content-Type", "application/octet-stream")
        if length is not None: self.send_header("Content-Length", str(length))
        for k, v in extra: self.send_header(k, v)
        self.send_header("Connection", "close")
        self.end_headers()
    def endless(self, block, pause):
        chunk = b"x" * block
        try:
            while True:
                self.wfile.write(chunk)
                if pause: time.sleep(pause)
        except OSError:
            pass
    def endless_headers(self, pause):
        self.send_response(200)
        try:
            self.flush_headers()
            n = 0
            while True:
                n += 1
                self.wfile.write(b"X-Filler-%d: %s\r\n" % (n, b"f" * 200))
                if pause: time.sleep(pause)
        except OSError:
            self.say("CLOSED " + self.path)
    def say(self, line):
        with PRINTING:
            sys.stdout.write(line + "\n")
            sys.stdout.flush()
    def behave(self, how, body):
        if how == "hang":
            try:
                while self.rfile.read(1): pass
            except OSError: pass
        elif how == "chunked":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.send_header("Connection", "close")
            self.end_headers()
            if body: self.wfile.write(b"5\r\nhello\r\n0\r\n\r\n")
        elif how == "nolength":
            self.head(200)
            if body: self.wfile.write(b"hello")
        elif how.startswith("3"):
            self.head(int(how), 0, [("Location", "/small")])
        else:
            self.head(int(how), 5)
            if body: self.wfile.write(b"hello")
    def answer(self, body):
        self.say(self.command + " " + self.path)
        p = "/" + self.path.split("?")[0].strip("/").split("/")[0]
        if p == "/stall":
            try:
                while self.rfile.read(1): pass
            except OSError: pass
        elif p == "/endlessheaders":
            self.endless_headers(0)
        elif p == "/trickleheaders":
            self.endless_headers(0.01)
        elif p == "/as":
            parts = self.path.split("?")[0].strip("/").split("/")
            self.behave(parts[2] if body else parts[1], body)
        elif p == "/small":
            self.head(200, 5)
            if body: self.wfile.write(b"hello")
        elif p == "/endless":
            self.head(200)
            if body: self.endless(65536, 0)
        elif p == "/huge" or (p == "/nohead" and body):
            self.head(200, BIG)
            if body: self.endless(65536, 0)
        elif p == "/nohead":
            self.head(405, 0)
        elif p == "/trickle":
            self.head(200)
            if body: self.endless(64, 0.01)
        elif p == "/wronglength":
            self.head(200, 100000)
            if body: self.wfile.write(b"y" * 1000)
        elif p == "/loop":
            self.head(302, 0, [("Location", "/loop")])
        else:
            self.head(404, 0)
    def do_GET(self): self.answer(True)
    def do_HEAD(self): self.answer(False)
server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

    QProcess m_process;
    int m_port = 0;
    QStringList m_requests;
};
