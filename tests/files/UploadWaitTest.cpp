// A save of a working copy waits for its site, and the window answers meanwhile: against a
// server that takes the login and then answers nothing, a progress box comes up whose "Mégse"
// ends the wait, and the deadline ends it with a message. Either way the copy counts as unsent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "StallingFtpServer.h"
#include "TestSupport.h"
#include "files/remote/RemoteSitesFeature.h"

namespace {

QProgressDialog* uploadBox()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->objectName() == QLatin1String("uploadWait") && box->isVisible())
            return box;
    return nullptr;
}

class UploadWaitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        services.workingRoot = data.filePath(QStringLiteral("RemoteFilesTemp"));
        services.closing = &closing;
        services.confirmPlainFtp = [](const QString&) { return true; };
        QStringList profile(22);
        profile[0] = QStringLiteral("stalling");
        profile[1] = QStringLiteral("127.0.0.1");
        profile[2] = QStringLiteral("1"); // plain FTP
        profile[3] = QStringLiteral("anna");
        profile[4] = QStringLiteral("pw");
        profile[5] = QString::number(stalling.server.serverPort());
        profiles = {profile};
        services.profileRows = &profiles;
        copy = services.workingRoot + QStringLiteral("/anna@127.0.0.1/www/lap.html");
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<p>lap</p>\n");
    }
    // The transfer's worker ends as it does when the program closes.
    void TearDown() override
    {
        closing = true;
        sites.reset();
    }

    FakeSettings settings;
    FakeMessages messages;
    StallingFtpServer stalling;
    QTemporaryDir data;
    std::atomic_bool closing{false};
    RemoteSitesFeature::Services services;
    QVector<QStringList> profiles;
    QTabWidget pages;
    QString copy;
    std::unique_ptr<RemoteSitesFeature> sites;
};
} // namespace

TEST_F(UploadWaitTest, MegseEndsTheWaitAndTheCopyStaysUnsent)
{
    sites = std::make_unique<RemoteSitesFeature>(&pages, services);
    // Once the box is up, the window's thread runs this; "Mégse" then ends the wait.
    bool sawBox = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QProgressDialog* box = uploadBox(); box && stalling.stalledCommands > 0) {
            sawBox = true;
            poll.stop();
            box->findChild<QPushButton*>()->click();
        }
    });
    poll.start(20);
    EXPECT_FALSE(sites->uploadWorkingCopy(QStringLiteral("anna"), QStringLiteral("127.0.0.1"), copy));
    EXPECT_TRUE(sawBox) << "the save waited without a way out";
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("Megszakítva!"))) << messages.shown.last().text.toStdString();
    EXPECT_EQ(uploadBox(), nullptr);
}

TEST_F(UploadWaitTest, TheDeadlineEndsTheWaitWithAMessage)
{
    settings.values[Setting::ProgramTimeOut] = QStringLiteral("1"); // the whole wait: eight seconds
    sites = std::make_unique<RemoteSitesFeature>(&pages, services);
    EXPECT_FALSE(sites->uploadWorkingCopy(QStringLiteral("anna"), QStringLiteral("127.0.0.1"), copy));
    EXPECT_GE(stalling.stalledCommands, 1);
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().kind, QStringLiteral("warn"));
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("8 másodperc"))) << messages.shown.last().text.toStdString();
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("lap.html")));
}
