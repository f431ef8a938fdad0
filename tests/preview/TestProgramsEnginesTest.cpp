// The preview's test programs: tiling, arguments, the browser search, the window handles.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "HostileCommands.h"
#include "TestSupport.h"
#include "preview/BrowserSearch.h"
#include "preview/TestBrowsersPanel.h"

TEST(TestProgramsTest, TilingLayoutsAndShareFactor)
{
    EXPECT_EQ(clampShareFactor(1), 2);
    EXPECT_EQ(clampShareFactor(9), 8);
    EXPECT_EQ(clampShareFactor(5), 5);
    // One browser, left: it fills the left part at full height; the main window is on the right.
    auto left = tileWindows(1, 3, 1000, 700, 1);
    EXPECT_EQ(left[0], QRect(700, 0, 300, 700));
    EXPECT_EQ(left[1], QRect(0, 0, 700, 700));
    auto right = tileWindows(3, 1, 1000, 700, 2); // factor 1 tiles as 2
    EXPECT_EQ(right[0], QRect(0, 0, 200, 700));
    // The browsers fill the rest of the screen beside the main window.
    EXPECT_EQ(right[2], QRect(200, 350, 800, 350));
    auto top = tileWindows(2, 2, 1000, 700, 2);
    EXPECT_EQ(top[0], QRect(0, 560, 1000, 140));
    EXPECT_EQ(top[2], QRect(500, 0, 500, 560));
    auto bottom = tileWindows(4, 9, 1000, 700, 1);
    EXPECT_EQ(bottom[0], QRect(0, 0, 1000, 560));
    EXPECT_EQ(bottom[1], QRect(0, 140, 1000, 140));
}

TEST(TestProgramsTest, DocumentAddressStaysOneArgument)
{
    const QString address = QStringLiteral("/tmp/a \"b\"; rm -rf ~/x.html");
    const CommandArgs plain = testerCommand(QStringLiteral("/opt/my browser/run"), QStringLiteral("-new-window \"$file_name$\""), address);
    EXPECT_EQ(plain.program, QStringLiteral("/opt/my browser/run"));
    EXPECT_EQ(plain.arguments, (QStringList{QStringLiteral("-new-window"), address}));
    EXPECT_FALSE(plain.needsConsent);
    // Inside a longer argument the address is text the browser might read otherwise: asked first.
    const CommandArgs embedded = testerCommand(QStringLiteral("firefox"), QStringLiteral("--url=$file_name$ --x"), address);
    EXPECT_EQ(embedded.arguments, (QStringList{QStringLiteral("--url=") + address, QStringLiteral("--x")}));
    EXPECT_TRUE(embedded.needsConsent);
}

// The table every path that fills a command template answers to: the test program is the
// program the row names, so a shell there gets the address as a parameter.
TEST(TestProgramsTest, HostileAddressesRunAsDataOrAskFirst)
{
    QTemporaryDir scratch;
    for (const QString& address : hostile::values())
        hostile::expectDataOrStopped(scratch.path(), address, [&](const QStringList& words) {
            const QString params = hostile::commandLine(words.mid(1), QStringLiteral("$file_name$"));
            const CommandArgs command = testerCommand(words.first(), params, address);
            return hostile::Filled{command, command.needsConsent, words.first() + QLatin1Char(' ') + params};
        });
}

TEST(TestProgramsTest, BrowserSearchRunsOffTheMainThreadAndReportsFinds)
{
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("deep/er/firefox"));
    writeFileBytes(exe, "#!/bin/sh\n");
    QFile(exe).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFileBytes(dir.filePath(QStringLiteral("other/opera")), "not executable");

    BrowserSearch s;
    QStringList finds;
    bool ended = false;
    QObject ctx;
    QObject::connect(&s, &BrowserSearch::found, &ctx, [&](const QString& p) { finds << p; });
    QObject::connect(&s, &BrowserSearch::finished, &ctx, [&](bool) { ended = true; });
    ASSERT_TRUE(s.start(dir.path()));
    EXPECT_TRUE(s.running());
    EXPECT_FALSE(s.start(dir.path())); // no second search inside the first
    QDeadlineTimer deadline(10000);
    while (!ended && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(s.running());
    EXPECT_EQ(finds, QStringList{QFileInfo(exe).absoluteFilePath()});
    EXPECT_TRUE(s.foundAny());
}

TEST(TestProgramsTest, WindowHandlesOfListLines)
{
    bool ok = false;
    EXPECT_EQ(handleOfLine(QStringLiteral("Page [draft] - Firefox [12345]"), &ok), 12345u);
    EXPECT_TRUE(ok);
    EXPECT_EQ(handleOfLine(QStringLiteral("No handle [x]"), &ok), 0u);
    EXPECT_FALSE(ok);
}
