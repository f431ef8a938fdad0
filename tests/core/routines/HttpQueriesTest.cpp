/*
 * Checks HTTP queries and downloads against small servers running inside the test process, so no
 * outside network is needed. TinyHttpServer picks its answer by the requested path and can sit on
 * a plain or a TLS listener, while a trickling server plays the slow peer. The servers live on the
 * test's own thread, so they can answer only while that thread handles events. BoxWatch relies on
 * the same loop to notice the waiting box and to press its button or Esc. Tests that need a
 * certain time-out or trust set it up before the request.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFile>
#include <QFuture>
#include <QUrl>
#include <QtConcurrent>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "TestSupport.h"
#include "TricklingHttpServer.h"
#include "core/routines/HttpQueries.h"
#include "core/routines/WaitingRequest.h"
#include "platform/HttpRequests.h"

namespace {
// A tiny HTTP/1.1 server on 127.0.0.1 that answers by path; "/hang" accepts and never answers.
class TinyHttpServer
{
public:
    // A TLS listener can be passed in and stays the caller's, so it must outlive this object;
    // without one the plain member is used.
    explicit TinyHttpServer(QTcpServer* server = nullptr) : m_server(server ? server : &m_plain)
    {
        // This signal comes when a connection is ready to be taken from the queue, which for
        // QSslServer is after the TLS handshake. A client that refuses the certificate therefore
        // need not reach accept.
        QObject::connect(m_server, &QTcpServer::pendingConnectionAvailable, [this] { accept(); });
        // Port 0 lets the system pick a free port, which url() then reads back, so several servers
        // can run side by side.
        m_server->listen(QHostAddress::LocalHost, 0);
    }
    QString url(const char* path, const char* scheme = "http") const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(QLatin1String(scheme)).arg(m_server->serverPort()).arg(QLatin1String(path));
    }
    // Counts the connections taken from the queue, plain ones included.
    int handshakes = 0;

private:
    void accept()
    {
        while (QTcpSocket* s = m_server->nextPendingConnection()) {
            ++handshakes;
            // A request may arrive in several pieces, so the bytes gathered so far must outlive
            // one readyRead call. The buffer is freed together with its socket.
            auto* buffer = new QByteArray;
            QObject::connect(s, &QObject::destroyed, [buffer] { delete buffer; });
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, buffer] {
                *buffer += s->readAll();
                // The blank line ends the request head. Until it is there the path may be
                // incomplete, so nothing is answered.
                if (!buffer->contains("\r\n\r\n"))
                    return;
                // In GET /ok HTTP/1.1 the second word is the path.
                const QByteArray path = buffer->split(' ').value(1);
                // The socket stays open without a reply, so the client's own time-out has to end
                // the request.
                if (path == "/hang")
                    return;
                QByteArray reply = answer(path);
                if (path == "/cut") // promises more than it sends, then hangs up
                    reply.replace("Content-Length: 14", "Content-Length: 400");
                s->write(reply);
                // Qt sends what is still waiting to be written before it closes the connection, so
                // the reply is not lost.
                s->disconnectFromHost();
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }

    static QByteArray answer(const QByteArray& path)
    {
        // The default body is 14 bytes long, two lines of 5 letters with 2 bytes of line ending
        // each. The /cut path and the size checks rely on that number.
        QByteArray status = "200 OK", body = "line1\r\nline2\r\n", extra;
        if (path == "/missing") {
            status = "404 Not Found";
            body = "<html>no such page</html>";
        } else if (path == "/fine") {
            status = "200 Fine";
        } else if (path == "/redirect") {
            status = "302 Found";
            extra = "Location: /ok\r\n";
        } else if (path.startsWith("/to-http/")) {
            // The port of the plain server follows the 9 characters of /to-http/, so /to-http/8080
            // leads to port 8080.
            status = "302 Found";
            extra = "Location: http://127.0.0.1:" + path.mid(9) + "/ok\r\n";
        } else if (path == "/cookie") {
            // The cookies are sent in reverse order so that a sorted result can be told from one
            // merely passed on.
            extra = "Set-Cookie: b=2\r\nSet-Cookie: a=1\r\n";
        }
        return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\n" + extra + "Connection: close\r\n\r\n" + body;
    }

    QTcpServer m_plain;
    QTcpServer* m_server;
};

} // namespace

TEST(HttpQueries, StatusAndBodyOfAnswers)
{
    FakeSettings settings;
    TinyHttpServer server;
    QString status, size, body;
    // A 404 is still an answer, so the call returns 1 and the status tells the rest. The size is
    // the 25 bytes received, while the body text gains a line ending.
    EXPECT_EQ(httpGetStatus(server.url("/missing"), status, size, true, true, QString(), body), 1);
    EXPECT_EQ(status, QStringLiteral("404"));
    EXPECT_EQ(size, QStringLiteral("25"));
    EXPECT_EQ(body, QStringLiteral("<html>no such page</html>\r\n"));

    // With the body not asked for, the text left from the previous call is cleared.
    EXPECT_EQ(httpGetStatus(server.url("/ok"), status, size, false, true, QString(), body), 1);
    EXPECT_EQ(status, QStringLiteral("200"));
    EXPECT_TRUE(body.isEmpty());

    QString text;
    // Unlike httpGetStatus, this call gives the text without its last line ending.
    EXPECT_EQ(httpGetInfo(server.url("/ok"), 3, text, false), 1);
    EXPECT_EQ(text, QStringLiteral("line1\r\nline2"));
    // Success is the status code; the reason phrase does not matter (HTTP/2 has none).
    EXPECT_EQ(httpGetInfo(server.url("/fine"), 3, text, false), 1);
    EXPECT_EQ(httpGetInfo(server.url("/cookie"), 2, text, true), 1);
    EXPECT_EQ(text, QStringLiteral("a=1\r\nb=2"));
    text = QStringLiteral("unchanged");
    // For httpGetInfo a 404 is a failure, and the caller's text is left alone.
    EXPECT_EQ(httpGetInfo(server.url("/missing"), 0, text, false), 0);
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    // The redirect is followed, so the text is that of /ok.
    EXPECT_EQ(httpGetInfo(server.url("/redirect"), 3, text, false), 1);
    EXPECT_EQ(text, QStringLiteral("line1\r\nline2"));
}

TEST(HttpQueries, WorksOnWorkerThreads)
{
    FakeSettings settings;
    TinyHttpServer server;
    const QString url = server.url("/missing");
    QFuture<QString> status = QtConcurrent::run([url] {
        QString st, size, body;
        httpGetStatus(url, st, size, false, true, QString(), body);
        return st;
    });
    const QDeadlineTimer deadline(20000);
    // The server answers from this thread's events, so blocking on the future would keep the
    // worker's request from ever being served. The deadline keeps a stuck request from holding up
    // the loop for good.
    while (!status.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(status.isFinished());
    EXPECT_EQ(status.result(), QStringLiteral("404"));
}

TEST(HttpQueries, DownloadWritesOnlySuccessfulAnswers)
{
    FakeSettings settings;
    TinyHttpServer server;
    QTemporaryDir dir;
    // The folder sub does not exist yet. The failed download must leave no file there, and the
    // later httpGetToFile creates the folder itself.
    const QString target = dir.filePath(QStringLiteral("sub/page.txt"));
    EXPECT_EQ(httpDownload(server.url("/missing"), target), 0);
    EXPECT_FALSE(QFile::exists(target));

    // An error page never replaces an existing file either.
    const QString kept = dir.filePath(QStringLiteral("kept.txt"));
    {
        QFile f(kept);
        f.open(QIODevice::WriteOnly);
        f.write("old");
    }
    EXPECT_EQ(httpDownload(server.url("/missing"), kept), 0);
    EXPECT_EQ(readFileBytes(kept), QByteArray("old"));

    // The server promises 400 bytes and closes after 14. A broken transfer counts as a failure
    // even though the status was 200, and the old content stays.
    EXPECT_EQ(httpDownload(server.url("/cut"), kept), 0);
    EXPECT_EQ(readFileBytes(kept), QByteArray("old"));
    EXPECT_EQ(httpDownload(server.url("/ok"), kept), 1);
    EXPECT_EQ(readFileBytes(kept), QByteArray("line1\r\nline2\r\n"));

    QString body, mime;
    qint64 size = -1;
    EXPECT_EQ(httpGetToFile(server.url("/ok"), body, mime, target, size), 1);
    EXPECT_EQ(size, 14);
    // The type comes without the charset part of the header.
    EXPECT_EQ(mime, QStringLiteral("text/plain"));
    EXPECT_EQ(readFileBytes(target), QByteArray("line1\r\nline2\r\n"));
    // An empty target path is accepted, and a failed request sets the size to 0 instead of leaving
    // the earlier 14.
    EXPECT_EQ(httpGetToFile(server.url("/missing"), body, mime, QString(), size), 0);
    EXPECT_EQ(size, 0);
    // kept.txt is the one file expected here, as page.txt lies in sub. Hidden is included so that
    // a leftover temporary with a leading dot would be counted too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left
}

TEST(HttpQueries, LocalFilesAgainstBaseFolder)
{
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("a.html")));
        f.open(QIODevice::WriteOnly);
        f.write("12345");
    }
    QString status, size, body = QStringLiteral("kept");
    // The relative name is looked up in the given folder and gets a made-up 200. The body argument
    // stays as it was, although the body was asked for.
    EXPECT_EQ(httpGetStatus(QStringLiteral("a.html"), status, size, true, false, dir.path(), body), 1);
    EXPECT_EQ(status, QStringLiteral("200"));
    EXPECT_EQ(size, QStringLiteral("5"));
    EXPECT_EQ(body, QStringLiteral("kept"));
    EXPECT_EQ(httpGetStatus(QStringLiteral("b.html"), status, size, true, false, dir.path(), body), 0);
    // A missing local file is marked with an exclamation mark, while a server that gives no answer
    // is marked with 0.
    EXPECT_EQ(status, QStringLiteral("!"));
    EXPECT_TRUE(size.isEmpty());
}

TEST(HttpQueries, SilentServerEndsAfterTimeOut)
{
    FakeSettings settings;
    // The time-out is in seconds.
    settings.values[Setting::ProgramTimeOut] = QStringLiteral("1");
    TinyHttpServer server;
    QElapsedTimer clock;
    clock.start();
    QString status, size, body;
    EXPECT_EQ(httpGetStatus(server.url("/hang"), status, size, false, true, QString(), body), 0);
    EXPECT_EQ(status, QStringLiteral("0"));
    // The lower bound leaves 100 ms for timer inaccuracy; the upper one is wide enough for a busy
    // machine and still shows that the wait ended.
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST(HttpQueries, SelfSignedCertificateIsRefused)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem")), cert = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
                   QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    ASSERT_TRUE(openssl.waitForFinished(60000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().constData();

    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    QFile kf(key), cf(cert);
    ASSERT_TRUE(kf.open(QIODevice::ReadOnly) && cf.open(QIODevice::ReadOnly));
    const QSslKey privateKey(kf.readAll(), QSsl::Rsa);
    ASSERT_FALSE(privateKey.isNull());
    config.setPrivateKey(privateKey);
    config.setLocalCertificate(QSslCertificate(cf.readAll()));
    // The server asks the client for no certificate, so a refusal can come only from the client's
    // side.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSslServer tls;
    tls.setSslConfiguration(config);
    TinyHttpServer server(&tls);

    FakeSettings settings;
    settings.values[Setting::ProgramTimeOut] = QStringLiteral("5");
    const HttpResult r = HttpRequests::get(server.url("/ok", "https"), httpTimeoutMs());
    // A failed handshake yields no HTTP answer at all, hence no status, and the reason is in the
    // error text.
    EXPECT_FALSE(r.performed);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.errorText.contains(QLatin1String("SSL"), Qt::CaseInsensitive)) << r.errorText.toStdString();
    QString text;
    EXPECT_EQ(httpGetInfo(server.url("/ok", "https"), 3, text, false), 0);

    // The server itself speaks TLS: a client that ignores the certificate gets through.
    QSslSocket probe;
    // Errors have to be ignored while this signal is being handled, or the socket drops the
    // connection.
    QObject::connect(&probe, &QSslSocket::sslErrors, &probe, [&probe] { probe.ignoreSslErrors(); });
    probe.connectToHostEncrypted(QStringLiteral("127.0.0.1"), tls.serverPort());
    const QDeadlineTimer deadline(10000);
    // Both ends of the handshake run on this thread, so events must be handled until it is
    // finished.
    while (!probe.isEncrypted() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(probe.isEncrypted()) << probe.errorString().toStdString();

    // Trusted, the same server answers; its redirect to plain HTTP is still refused.
    TinyHttpServer plain;
    // The default configuration holds for the whole process. It is put back right after the two
    // requests and before the checks, so later tests do not inherit the added certificate.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    trusting.addCaCertificate(QSslCertificate(config.localCertificate()));
    QSslConfiguration::setDefaultConfiguration(trusting);
    const HttpResult trusted = HttpRequests::get(server.url("/ok", "https"), httpTimeoutMs());
    const QByteArray path = "/to-http/" + QByteArray::number(QUrl(plain.url("/")).port());
    const HttpResult downgrade = HttpRequests::get(server.url(path.constData(), "https"), httpTimeoutMs());
    QSslConfiguration::setDefaultConfiguration(saved);
    EXPECT_TRUE(trusted.ok()) << trusted.errorText.toStdString();
    EXPECT_FALSE(downgrade.ok());
    // The plain server saw no connection, so the redirect was refused before anything was sent
    // unencrypted.
    EXPECT_EQ(plain.handshakes, 0);
}

namespace {
QProgressDialog* waitingBox()
{
    // The box is found by its object name among the visible top-level windows, so a hidden one
    // counts as gone. The result is null when none is showing.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible() && box->objectName() == QLatin1String("waitingRequest"))
            return box;
    return nullptr;
}

// Watches the event loop while a request waits on this thread: when the waiting box shows, and
// (when asked) ends the request from it, by "Mégse" or by Esc.
struct BoxWatch
{
    enum class Answer { None, Cancel, Escape };
    explicit BoxWatch(Answer answer)
    {
        // The clock starts on construction, so the watch has to be created right before the
        // request it measures.
        clock.start();
        // The timer fires only while events are handled on this thread. If a request blocked the
        // thread, the box would never be seen or answered.
        QObject::connect(&poll, &QTimer::timeout, [this, answer] {
            QProgressDialog* box = waitingBox();
            if (!box)
                return;
            // Only the first sighting is kept; the value stays -1 when no box appeared.
            if (boxAfterMs < 0)
                boxAfterMs = clock.elapsed();
            if (answer == Answer::Cancel)
                box->findChild<QPushButton*>()->click();
            else if (answer == Answer::Escape)
                QTest::keyClick(box, Qt::Key_Escape);
        });
        poll.start(20);
    }
    QElapsedTimer clock;
    QTimer poll;
    qint64 boxAfterMs = -1;
};
} // namespace

// A server that sends a byte now and then never times out; on the window's thread the window
// answers meanwhile, and the waiting box ends the request at once.
TEST(HttpQueries, SlowServerLeavesTheWindowAnsweringAndTheBoxStopsIt)
{
    FakeSettings settings;
    // 400 bytes at 50 ms each make 20 seconds, far beyond the 5 second bound below, so a passing
    // case must have been stopped from the box.
    TricklingHttpServer server(50, 400); // twenty seconds in all
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("slow.png"));
    const QString address = server.url();
    struct Case
    {
        const char* name;
        std::function<int()> call;
        BoxWatch::Answer answer;
    };
    // The four queries share one slow address and alternate between the button and Esc, so both
    // ways of stopping are tried on status, text and file results.
    const std::vector<Case> cases = {
        {"status",
         [&] {
             QString status, size, body;
             return httpGetStatus(address, status, size, true, true, QString(), body);
         },
         BoxWatch::Answer::Cancel},
        {"download", [&] { return httpDownload(address, target); }, BoxWatch::Answer::Escape},
        {"info",
         [&] {
             QString text;
             return httpGetInfo(address, 3, text, false);
         },
         BoxWatch::Answer::Cancel},
        {"to file",
         [&] {
             QString body, mime;
             qint64 size = 0;
             return httpGetToFile(address, body, mime, target, size);
         },
         BoxWatch::Answer::Escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool timerFired = false;
        // This timer can fire only if the request lets events through, which shows that the window
        // stays responsive.
        QTimer::singleShot(50, [&timerFired] { timerFired = true; });
        BoxWatch watch(c.answer);
        EXPECT_EQ(c.call(), 0);
        EXPECT_TRUE(timerFired);
        // The box must not flash up early; the 50 ms allow for inexact timers.
        EXPECT_GE(watch.boxAfterMs, kWaitingBoxDelayMs - 50);
        EXPECT_LT(watch.clock.elapsed(), 5000);
        // A stopped download leaves no partial file at the target.
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_EQ(waitingBox(), nullptr);
    }
}

TEST(HttpQueries, StoppedRequestSaysSoAndFastAnswersShowNoBox)
{
    TricklingHttpServer slow(50, 400);
    {
        // The inner block ends this watch before the second request, so it cannot press a button
        // there.
        BoxWatch watch(BoxWatch::Answer::Cancel);
        const HttpResult r = waitForRequest(slow.url(), [&] { return HttpRequests::get(slow.url(), 5000); });
        // Stopping by the user has its own ending and text, which tells it apart from a server
        // that failed.
        EXPECT_EQ(r.ended, HttpResult::Ended::Stopped);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.errorText, QStringLiteral("Megszakítva!"));
    }
    TinyHttpServer fast;
    BoxWatch watch(BoxWatch::Answer::None);
    // The answer arrives before the delay of the box is over, so no box is shown and the watch
    // keeps its -1.
    const HttpResult r = waitForRequest(fast.url("/fine"), [&] { return HttpRequests::get(fast.url("/fine"), 5000); });
    EXPECT_TRUE(r.performed);
    EXPECT_EQ(watch.boxAfterMs, -1);
}
