#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "RoutineFakes.h"
#include "TestSupport.h"
#include "utils/CopyRoutines.h"
#include "platform/ShellRoutines.h"
#include "core/TextTables.h"

TEST(CopyRoutines, CopyAndMoveReportLines)
{
    FakeRoutineContext context;
    QTemporaryDir dir;
    const QString a = writeFileBytes(dir.filePath(QStringLiteral("a.txt")), "new");
    const QString b = writeFileBytes(dir.filePath(QStringLiteral("b.txt")), "old");

    EXPECT_EQ(CopyOrMoveFile(QStringLiteral("copy"), a, b, true), 0);
    EXPECT_EQ(readFileBytes(b), QByteArray("old"));
    ASSERT_EQ(context.reports.size(), 1);
    EXPECT_TRUE(context.reports.last().startsWith(LangWords(16) + QStringLiteral(" [") + LangWords(113) + QLatin1Char('!')));
    EXPECT_TRUE(context.reports.last().endsWith(QStringLiteral("] : ") + a + QStringLiteral(" > ") + b));

    EXPECT_EQ(CopyOrMoveFile(QStringLiteral("copy"), a, b, false), 1);
    EXPECT_EQ(readFileBytes(b), QByteArray("new"));
    EXPECT_EQ(context.reports.last(), LangWords(16) + QStringLiteral(" [") + LangWords(110) + QStringLiteral("] : ") + a + QStringLiteral(" > ") + b);

    const QString c = dir.filePath(QStringLiteral("c.txt"));
    EXPECT_EQ(CopyOrMoveFile(QStringLiteral("move"), a, c, false), 1);
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(readFileBytes(c), QByteArray("new"));
    EXPECT_TRUE(context.reports.last().startsWith(LangWords(17) + QStringLiteral(" [") + LangWords(110)));
    EXPECT_EQ(CopyOrMoveFile(QStringLiteral("move"), c, b, false), 0);   // the target exists
    EXPECT_EQ(CopyOrMoveFile(QStringLiteral("delete"), c, b, false), 0);
    EXPECT_EQ(readFileBytes(b), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);   // no temporary left
}

TEST(CopyRoutines, FolderCopyReportsEachFile)
{
    FakeRoutineContext context;
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    writeFileBytes(src + QStringLiteral("/one.txt"), "1");
    writeFileBytes(src + QStringLiteral("/two.txt"), "2");
    writeFileBytes(src + QStringLiteral("/sub/three.txt"), "3");
    writeFileBytes(src + QStringLiteral("/sub/deeper/four.txt"), "4");
    const QString dst = dir.filePath(QStringLiteral("out/target"));
    QDir().mkpath(dst + QStringLiteral("/two.txt"));   // a folder in the way: this copy fails

    QString report;
    CopyFolderFiles(src, QStringLiteral("*.*"), dst, report, true);
    const QStringList lines = report.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).contains(LangWords(110)) && lines.at(0).endsWith(dst + QStringLiteral("/one.txt")));
    EXPECT_TRUE(lines.at(1).contains(LangWords(113) + QLatin1Char('!')) && lines.at(1).endsWith(dst + QStringLiteral("/two.txt")));
    EXPECT_TRUE(lines.at(2).contains(LangWords(110)) && lines.at(2).endsWith(dst + QStringLiteral("/three.txt")));
    EXPECT_EQ(readFileBytes(dst + QStringLiteral("/three.txt")), QByteArray("3"));
    EXPECT_FALSE(QFile::exists(dst + QStringLiteral("/four.txt")));
}

TEST(CopyRoutines, ClipboardPictureByExtension)
{
    FakeRoutineContext context;
    QTemporaryDir dir;
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(SaveClipboardImage(dir.filePath(QStringLiteral("none.png"))));
    EXPECT_TRUE(context.reports.isEmpty());

    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(image);
    if (QGuiApplication::clipboard()->image().isNull())
        GTEST_SKIP() << "this platform keeps no clipboard";
    struct Case { const char* name; QByteArray magic; };
    const Case cases[] = {{"a.PNG", "\x89PNG"}, {"b.JPG", "\xFF\xD8"}, {"c.jpeg", "\xFF\xD8"}, {"d.bmp", "BM"},
                          {"e.tif", "BM"}, {"f.gif", "\x89PNG"}};
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        EXPECT_TRUE(SaveClipboardImage(path)) << c.name;
        EXPECT_TRUE(readFileBytes(path).startsWith(c.magic)) << c.name;
    }
    EXPECT_EQ(context.reports.last(), LangWords(115) + QStringLiteral(" [") + LangWords(110) + QStringLiteral("] : ") + dir.filePath(QStringLiteral("f.gif")));
    EXPECT_FALSE(SaveClipboardImage(QStringLiteral("/nonexistent/dir/x.png")));
    EXPECT_TRUE(context.reports.last().contains(LangWords(113)));
}

TEST(ShellRoutines, UniqueCommandNames)
{
    FakeMessages messages;
    FakeRoutineContext context;
    context.operationTitles = {QStringLiteral("Tidy")};
    context.commandNames = {QStringLiteral("Build")};
    EXPECT_EQ(AskUniqueCommandName(QString(), false), QString());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(AskUniqueCommandName(QStringLiteral("Deploy"), false), QStringLiteral("Deploy"));
    EXPECT_EQ(AskUniqueCommandName(QStringLiteral("tidy"), false), QString());   // titles ignore case
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(AskUniqueCommandName(QStringLiteral("build"), false), QStringLiteral("build"));   // names do not
    context.answers = {QStringLiteral("Build"), QStringLiteral("Publish")};
    EXPECT_EQ(AskUniqueCommandName(QStringLiteral("Tidy"), true), QStringLiteral("Publish"));
    context.answers.clear();
    EXPECT_EQ(AskUniqueCommandName(QStringLiteral("Tidy"), true), QString());   // cancelled

    QStandardItemModel grid(2, 2);
    grid.setItem(1, 0, new QStandardItem(QStringLiteral("Build")));
    EXPECT_FALSE(NotInGridColumn(QStringLiteral("Build"), &grid, 0));
    EXPECT_TRUE(NotInGridColumn(QStringLiteral("build"), &grid, 0));
    EXPECT_TRUE(NotInGridColumn(QStringLiteral("Build"), &grid, 1));

    PlainMessage(QString());
    EXPECT_EQ(messages.shown.last().text, QStringLiteral("\"\""));
    EXPECT_TRUE(IsMissingValue(QString(), QStringLiteral("Név")));
    EXPECT_TRUE(messages.shown.last().text.endsWith(QStringLiteral("\nNév")));
    EXPECT_FALSE(IsMissingValue(QStringLiteral("x"), QStringLiteral("Név")));
    EXPECT_FALSE(IsKeyDown(17));
    ShellFileInfoRecord info;
    EXPECT_TRUE(ShellFileInfo(QStringLiteral("/nowhere/page.html"), info, false));
    EXPECT_FALSE(info.typeName.isEmpty());
}
