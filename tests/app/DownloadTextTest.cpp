// Plain downloads: text decoding, files written whole or not at all.
#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include "TestSupport.h"
#include "app/MainWindow.h"
#include "editor/lang/LangDefinitions.h"
#include "app/FileServices.h"
#include "core/operations/Operations.h"

namespace {
// Answers every request with `response` and then closes the connection.
class OneShotServer : public QTcpServer
{
public:
    // `hangUp` false: the connection stays open after the response.
    explicit OneShotServer(QByteArray response, bool hangUp = true) : m_response(std::move(response))
    {
        // The request is read and thrown away, never parsed, so the path and headers don't matter.
        // The socket is the context of the inner connection, which therefore ends with it.
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                s->readAll();
                s->write(m_response);
                s->flush();
                if (m_hangUp)
                    s->disconnectFromHost();
            });
        });
        // Set before listening starts, so no client can be served with the default value.
        m_hangUp = hangUp;
        // Without a port argument the system picks a free one, so servers in one test don't
        // collide; url() reads that port back.
        listen(QHostAddress::LocalHost);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/x").arg(serverPort()); }

private:
    QByteArray m_response;
    bool m_hangUp = true;
};
} // namespace

TEST(DownloadText, BodyAsTrimmedText)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    // The 12 bytes are a three-byte UTF-8 byte order mark, a space, five letters, a space and CR
    // LF. Only "hello" may remain, so both the mark and the white space must go.
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 12\r\nConnection: close\r\n\r\n\xEF\xBB\xBF hello \r\n");
    QString text;
    ASSERT_TRUE(w.fileServices().downloadText(server.url(), text, QString(), QString()));
    EXPECT_EQ(text, QStringLiteral("hello"));
}

TEST(DownloadText, FailedTransferLeavesNoFile)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    const QString target = folder.file(QStringLiteral("page.html"));
    // Promises 100 bytes, sends 5 and hangs up.
    OneShotServer broken("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nabcde");
    QString text;
    EXPECT_FALSE(w.fileServices().downloadText(broken.url(), text, target, QString()));
    EXPECT_FALSE(QFile::exists(target));
    // This response is complete, with an empty body as promised, so only the status 404 can make
    // the download fail.
    OneShotServer missing("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    EXPECT_FALSE(w.fileServices().downloadText(missing.url(), text, target, QString()));
    EXPECT_FALSE(QFile::exists(target));

    // Uses the same target as the two failures, which shows that they don't block a later download
    // and that the file was absent because they failed, not because the path can't be written.
    OneShotServer good("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nabcde");
    ASSERT_TRUE(w.fileServices().downloadText(good.url(), text, target, QString()));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("abcde"));
}

TEST(DownloadText, IsARunningOperationThatStopsWhenAsked)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    // Sends part of the body and keeps the line open: only a stop ends the transfer.
    OneShotServer stalled("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nabc", false);
    QStringList listed;
    // The timer can fire only once an event loop runs, which here happens while downloadText
    // waits. The list is therefore taken in the middle of the transfer; it would stay empty if the
    // call returned without processing events.
    QTimer::singleShot(0, [&] {
        for (const Operations::Entry& e : nrv::operations().running())
            listed << e.caption;
        nrv::operations().requestStopAll();
    });
    QString text;
    EXPECT_FALSE(w.fileServices().downloadText(stalled.url(), text, QString(), QStringLiteral("Letöltés...")));
    EXPECT_EQ(listed, QStringList{QStringLiteral("Letöltés...")});
    // The operation must have left the list by the time the call returns, even when it was
    // stopped.
    EXPECT_TRUE(nrv::operations().isEmpty());
}
