// Every web request ends against a hostile server: a body that never ends stops at its bound, a
// fast endless one at the deadline, a stalled one at the caller's stop; a short body and a
// redirect loop fail; each with a Hungarian sentence naming the server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "HostileHttpServer.h"
#include "PeakMemory.h"
#include "platform/HttpRequests.h"

namespace {
constexpr qint64 kMiB = 1024 * 1024;

class HttpBounds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HostileHttpServer::unavailable().isEmpty())
            GTEST_SKIP() << HostileHttpServer::unavailable().toStdString();
        server.emplace();
        ASSERT_GT(server->port(), 0);
    }
    std::optional<HostileHttpServer> server;
};

TEST_F(HttpBounds, AnEndlessBodyStopsAtItsBoundWithTheServerNamed)
{
    struct Case
    {
        const char* path;
        qint64 bound; // 0: the default
    };
    for (const Case& c : {Case{"/endless", 4 * kMiB}, Case{"/endless", 0}, Case{"/huge", 4 * kMiB}}) {
        const PeakMemory memory;
        const HttpResult r = HttpRequests::get(server->url(c.path), 10000, {.maxBytes = c.bound});
        const qint64 bound = c.bound > 0 ? c.bound : HttpRequests::kMemoryBound;
        EXPECT_FALSE(r.ok()) << c.path;
        EXPECT_EQ(r.ended, HttpResult::Ended::TooLarge) << c.path;
        EXPECT_TRUE(r.body.isEmpty()) << c.path;
        EXPECT_LE(r.size, bound + 1024 * 1024) << c.path; // read no further than a block past the bound
        EXPECT_TRUE(r.errorText.contains(QStringLiteral("127.0.0.1"))) << qPrintable(r.errorText);
        EXPECT_TRUE(r.errorText.contains(QStringLiteral("megengedett"))) << qPrintable(r.errorText);
        EXPECT_LT(memory.reported(c.path, bound), bound + 48 * kMiB) << c.path;
    }
    // The answer that comes later has its bound as well.
    QObject context;
    std::optional<HttpResult> later;
    HttpRequests::getLater(
        server->url("/endless"), 10000, &context, [&later](const HttpResult& r) { later = r; }, kMiB);
    while (!later)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(later->ended, HttpResult::Ended::TooLarge);
    EXPECT_TRUE(later->errorText.contains(QStringLiteral("127.0.0.1"))) << qPrintable(later->errorText);
}

TEST_F(HttpBounds, AHeaderBlockThatNeverEndsMeetsItsBoundAndTheDeadline)
{
    // Header lines as fast as they go are held at the header bound, and the time-out ends the
    // request with that reason; a trickle of them meets the deadline. Either way the connection
    // is closed when the request returns: nothing goes on reading after it.
    struct Case
    {
        const char* path;
        int timeoutMs;
        int deadlineMs;
        HttpResult::Ended ended;
    };
    for (const Case& c : {Case{"/endlessheaders", 3000, 60000, HttpResult::Ended::HeadersTooLarge},
                          Case{"/trickleheaders", 600000, 2000, HttpResult::Ended::Deadline}}) {
        QElapsedTimer clock;
        clock.start();
        const PeakMemory memory;
        const HttpResult r = HttpRequests::get(server->url(c.path), c.timeoutMs, {.deadlineMs = c.deadlineMs});
        EXPECT_LT(clock.elapsed(), std::min(c.timeoutMs, c.deadlineMs) + 1500) << c.path;
        EXPECT_EQ(r.ended, c.ended) << c.path << " " << qPrintable(r.errorText);
        EXPECT_FALSE(r.ok()) << c.path;
        EXPECT_TRUE(r.errorText.contains(QStringLiteral("127.0.0.1"))) << qPrintable(r.errorText);
        EXPECT_LT(memory.reported(c.path, HttpRequests::kHeaderBound), 16 * kMiB) << c.path;
        const QString closed = QStringLiteral("CLOSED ") + QLatin1String(c.path);
        EXPECT_TRUE(QTest::qWaitFor([&] { return server->requests().contains(closed); }, 5000)) << c.path << " is still being read";
    }
}

TEST_F(HttpBounds, AFastEndlessBodyMeetsTheDeadlineAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("t.bin"));
    // Bytes come far more often than the time-out, so only the deadline can end these.
    for (const QString& file : {QString(), target}) {
        const HttpResult r =
            HttpRequests::get(server->url("/trickle"), 5000, {.targetFile = file, .maxBytes = 1024 * kMiB, .deadlineMs = 1500});
        EXPECT_EQ(r.ended, HttpResult::Ended::Deadline) << qPrintable(file);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.saved);
        EXPECT_TRUE(r.errorText.contains(QStringLiteral("127.0.0.1"))) << qPrintable(r.errorText);
        EXPECT_TRUE(r.errorText.contains(QStringLiteral("2 másodperc"))) << qPrintable(r.errorText);
    }
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(HttpBounds, AShortBodyAndARedirectLoopFail)
{
    QTemporaryDir dir;
    for (const QString& file : {QString(), dir.filePath(QStringLiteral("t.bin"))}) {
        const HttpResult shortBody = HttpRequests::get(server->url("/wronglength"), 5000, file);
        EXPECT_FALSE(shortBody.ok()) << qPrintable(file);
        EXPECT_FALSE(shortBody.saved);
        EXPECT_TRUE(shortBody.errorText.contains(QStringLiteral("127.0.0.1 kiszolgálóval a kapcsolat megszakadt")))
            << qPrintable(shortBody.errorText);
        const HttpResult loop = HttpRequests::get(server->url("/loop"), 5000, file);
        EXPECT_FALSE(loop.ok());
        EXPECT_EQ(loop.ended, HttpResult::Ended::RedirectLoop);
        EXPECT_TRUE(loop.errorText.contains(QStringLiteral("127.0.0.1"))) << qPrintable(loop.errorText);
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(HttpBounds, AStopEndsAStalledRequest)
{
    // The server never answers and the time-out is far off: only the stop can end it.
    int asked = 0;
    const HttpResult r = HttpRequests::get(server->url("/stall"), 600000, {.stopped = [&asked] { return ++asked > 3; }});
    EXPECT_EQ(r.ended, HttpResult::Ended::Stopped);
    EXPECT_FALSE(r.performed);
    EXPECT_TRUE(r.errorText.contains(QStringLiteral("127.0.0.1"))) << qPrintable(r.errorText);
    // A progress callback that says no stops it too, though no byte came.
    const HttpResult byProgress = HttpRequests::get(server->url("/stall"), 600000, {}, [](qint64, qint64) { return false; });
    EXPECT_EQ(byProgress.ended, HttpResult::Ended::Stopped);
}

TEST_F(HttpBounds, AnAnswerForLaterIsCancelledWithItsContext)
{
    bool called = false;
    auto* context = new QObject;
    HttpRequests::getLater(server->url("/stall"), 600000, context, [&called](const HttpResult&) { called = true; });
    while (!server->requests().contains(QStringLiteral("GET /stall")))
        QCoreApplication::processEvents();
    delete context;
    // The next request is served: the cancelled one holds nothing up, and its callback never runs.
    const HttpResult next = HttpRequests::get(server->url("/small"), 5000);
    EXPECT_EQ(next.body, QByteArray("hello"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

TEST_F(HttpBounds, HeadAndAGetEndedAfterTheHeadersReadNoBody)
{
    const HttpResult head = HttpRequests::get(server->url("/huge"), 5000, {.method = HttpRequests::Method::Head});
    EXPECT_TRUE(head.ok()) << qPrintable(head.errorText);
    EXPECT_EQ(head.announced, qint64(1) << 40);
    const HttpResult refused = HttpRequests::get(server->url("/nohead"), 5000, {.method = HttpRequests::Method::Head});
    EXPECT_EQ(refused.status, 405);
    const HttpResult headers = HttpRequests::get(server->url("/nohead"), 5000, {.method = HttpRequests::Method::HeadersOnly});
    EXPECT_TRUE(headers.ok()) << qPrintable(headers.errorText);
    EXPECT_EQ(headers.ended, HttpResult::Ended::Normally);
    EXPECT_EQ(headers.announced, qint64(1) << 40);
    EXPECT_LE(headers.size, kMiB);
    EXPECT_EQ(server->requests(), (QStringList{"HEAD /huge", "HEAD /nohead", "GET /nohead"}));
}
} // namespace
