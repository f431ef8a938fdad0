// A request for the window's thread runs on a thread of its own; a stop and the deadline end it
// at once even while the server sends nothing at all, which no time-out of the request sees.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "LocalHttpServer.h"
#include "platform/HttpRequests.h"

namespace {
// Takes every connection and its request, and answers nothing.
struct SilentServer
{
    QTcpServer server;
    int requests = 0;
    int closedByClient = 0;
    SilentServer()
    {
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    if (s->readAll().contains("\r\n\r\n"))
                        ++requests;
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                    ++closedByClient;
                    s->deleteLater();
                });
            }
        });
        server.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/nothing").arg(server.serverPort()); }
};
} // namespace

TEST(BackgroundHttpGet, AStopOrTheDeadlineEndsARequestToASilentServer)
{
    for (const bool byDeadline : {false, true}) {
        SCOPED_TRACE(byDeadline ? "deadline" : "stop");
        SilentServer silent;
        BackgroundHttpGet get(silent.url(), 600000);
        bool finished = false;
        QObject::connect(&get, &BackgroundHttpGet::finished, [&finished] { finished = true; });
        get.start(byDeadline ? 300 : 0);
        EXPECT_TRUE(get.isRunning());
        ASSERT_TRUE(QTest::qWaitFor([&] { return silent.requests == 1; }, 10000));
        if (!byDeadline)
            get.stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));
        EXPECT_FALSE(get.isRunning());
        EXPECT_EQ(get.end(), byDeadline ? BackgroundHttpGet::End::DeadlinePassed : BackgroundHttpGet::End::Stopped);
        EXPECT_FALSE(get.result().ok());
        EXPECT_TRUE(QTest::qWaitFor([&] { return silent.closedByClient == 1; }, 5000));
    }
}

TEST(BackgroundHttpGet, AnAnswerComesBackOnTheOwnersThreadAndGoingEndsTheRequest)
{
    LocalHttpServer server;
    server.put(QStringLiteral("/a"), "body", "text/plain");
    BackgroundHttpGet get(server.url(QStringLiteral("/a")), 10000);
    bool finished = false;
    QObject::connect(&get, &BackgroundHttpGet::finished, [&finished] { finished = true; });
    get.start(60000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 10000));
    EXPECT_EQ(get.end(), BackgroundHttpGet::End::Answered);
    EXPECT_TRUE(get.result().ok());
    EXPECT_EQ(get.result().body, QByteArray("body"));

    // A request whose owner goes is dropped with it, at once.
    SilentServer silent;
    auto going = std::make_unique<BackgroundHttpGet>(silent.url(), 600000);
    going->start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.requests == 1; }, 10000));
    going.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent.closedByClient == 1; }, 5000));
}
