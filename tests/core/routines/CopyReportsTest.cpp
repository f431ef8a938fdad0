/*
 * Checks that copying, moving and saving a clipboard picture leave a readable report of how they
 * went. Single files and pictures report through the message list that FakeMessages records, while
 * a folder copy collects its lines in a string. The reports share one shape: the action, the
 * outcome in brackets, then the paths. The tests work on real files in temporary folders.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/routines/CopyReports.h"

TEST(CopyReports, EachCopyAndMoveIsReported)
{
    FakeMessages messages;
    QTemporaryDir dir;
    const QString a = writeFileBytes(dir.filePath(QStringLiteral("a.txt")), "new");
    const QString b = writeFileBytes(dir.filePath(QStringLiteral("b.txt")), "old");

    // The last argument forbids overwriting. As b.txt exists, the copy returns 0 and the reason
    // follows the outcome word; with false the same copy goes through and returns 1.
    EXPECT_EQ(copyOrMoveFile(QStringLiteral("copy"), a, b, true), 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.last().text,
              nrv::texts().word(16) + QStringLiteral(" [") + nrv::texts().word(113)
                  + QStringLiteral("! : már létezik ilyen nevű állomány] : ") + a + QStringLiteral(" > ") + b);
    EXPECT_EQ(messages.shown.last().level, 0);
    EXPECT_EQ(copyOrMoveFile(QStringLiteral("copy"), a, b, false), 1);
    EXPECT_EQ(messages.shown.last().text,
              nrv::texts().word(16) + QStringLiteral(" [") + nrv::texts().word(110) + QStringLiteral("] : ") + a + QStringLiteral(" > ")
                  + b);
    const QString c = dir.filePath(QStringLiteral("c.txt"));
    EXPECT_EQ(copyOrMoveFile(QStringLiteral("move"), a, c, false), 1);
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().word(17) + QStringLiteral(" [") + nrv::texts().word(110)));
    // An unknown verb is refused with 0, and the verb itself stands as the reason in the report.
    EXPECT_EQ(copyOrMoveFile(QStringLiteral("delete"), c, b, false), 0);
    EXPECT_TRUE(messages.shown.last().text.contains(nrv::texts().word(113) + QStringLiteral("! : delete]")));
    EXPECT_EQ(messages.shown.size(), 4);
}

TEST(CopyReports, FolderCopyReportsOneLinePerFile)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    writeFileBytes(src + QStringLiteral("/one.txt"), "1");
    writeFileBytes(src + QStringLiteral("/sub/three.txt"), "3");
    const QString dst = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(dst + QStringLiteral("/three.txt")); // a folder in the way

    QString report = QStringLiteral("old");
    copyFolderFiles(src, QStringLiteral("*.*"), dst, report, true);
    const QStringList lines = report.split(QLatin1Char('\n'));
    // The former text of report is dropped, so two source files give two lines. three.txt leaves
    // sub and is aimed straight at the target folder, where the folder of the same name blocks it
    // without stopping the rest.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).startsWith(nrv::texts().word(16) + QStringLiteral(" [") + nrv::texts().word(110) + QStringLiteral("] : ")));
    EXPECT_TRUE(lines.at(0).endsWith(dst + QStringLiteral("/one.txt")));
    EXPECT_TRUE(lines.at(1).contains(nrv::texts().word(113) + QLatin1Char('!'))
                && lines.at(1).endsWith(dst + QStringLiteral("/three.txt")));
}

TEST(CopyReports, ClipboardPictureIsReportedOnlyWhenThereIsOne)
{
    FakeMessages messages;
    QTemporaryDir dir;
    QGuiApplication::clipboard()->clear();
    // An empty clipboard gives false without a message, since nothing was attempted.
    EXPECT_FALSE(saveClipboardPicture(dir.filePath(QStringLiteral("none.png"))));
    EXPECT_TRUE(messages.shown.isEmpty());

    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(image);
    if (QGuiApplication::clipboard()->image().isNull())
        GTEST_SKIP() << "this platform keeps no clipboard";
    const QString file = dir.filePath(QStringLiteral("f.gif"));
    EXPECT_TRUE(saveClipboardPicture(file));
    EXPECT_EQ(messages.shown.last().text,
              nrv::texts().word(115) + QStringLiteral(" [") + nrv::texts().word(110) + QStringLiteral("] : ") + file);
    // Here there is a picture but no folder to write it to, so the failure is reported.
    EXPECT_FALSE(saveClipboardPicture(QStringLiteral("/nonexistent/dir/x.png")));
    EXPECT_TRUE(messages.shown.last().text.contains(nrv::texts().word(113)));
}
