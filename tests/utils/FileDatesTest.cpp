#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "RoutineFakes.h"
#include "TestSupport.h"
#include "utils/FileDates.h"
#include "platform/FileDialogs.h"
#include "core/TextTables.h"

namespace {
QString touchAt(const QString& path, const QDateTime& when)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    f.flush();
    f.setFileTime(when, QFileDevice::FileModificationTime);
    return path;
}
} // namespace

TEST(FileDates, DatesAndStamps)
{
    FakeSettings settings;
    QTemporaryDir dir;
    const QDateTime when(QDate(2025, 1, 2), QTime(3, 4, 7));
    const QString file = touchAt(dir.filePath(QStringLiteral("a.txt")), when);
    EXPECT_EQ(GetFileDate(file, 4), when);
    EXPECT_EQ(GetFileDate(file, 1), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 6)));   // 2-second steps
    EXPECT_FALSE(GetFileDate(dir.filePath(QStringLiteral("none")), 1).isValid());
    EXPECT_EQ(FileDateText(file), QStringLiteral("2025.01.02. 03:04:06"));
    settings.values[280] = QStringLiteral("yyyy-mm-dd");
    EXPECT_EQ(FileDateText(file), QStringLiteral("2025-01-02"));
    EXPECT_EQ(FileDateText(dir.filePath(QStringLiteral("none"))), QString());

    const QDateTime later(QDate(2026, 5, 6), QTime(7, 8, 10));
    EXPECT_EQ(SetFileDateStamp(file, later), 0);
    EXPECT_EQ(GetFileDate(file, 4), later);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("x"));   // setting a stamp never truncates
    EXPECT_NE(SetFileDateStamp(dir.filePath(QStringLiteral("none")), later), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none"))));
}

TEST(FileDates, LatestBackup)
{
    FakeMessages messages;
    FakeRoutineContext context;
    QTemporaryDir dir;
    context.backups = dir.filePath(QStringLiteral("bck"));
    QDir().mkpath(context.backups);
    const QDateTime base(QDate(2026, 1, 1), QTime(12, 0, 0));
    touchAt(context.backups + QStringLiteral("/comments.txt"), base.addDays(5));
    EXPECT_EQ(LatestBackupFile(QStringLiteral("/x/a.html"), true), QString());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text, LangMes(84));
    EXPECT_EQ(OfferBackupOpen(QStringLiteral("/x/a.html")), 0);

    const QString older = touchAt(context.backups + QStringLiteral("/a_1.html"), base);
    const QString newer = touchAt(context.backups + QStringLiteral("/a_2.html"), base.addSecs(60));
    QDir().mkpath(context.backups + QStringLiteral("/folder"));
    EXPECT_EQ(LatestBackupFile(QStringLiteral("/x/a.html"), true), newer);
    // The "last" copy wins ties against later entries.
    context.lastCopy = touchAt(dir.filePath(QStringLiteral("last.html")), base.addSecs(61));
    EXPECT_EQ(LatestBackupFile(QStringLiteral("/x/a.html"), false), context.lastCopy);
    EXPECT_EQ(LatestBackupFile(QString(), true), QString());
    EXPECT_EQ(messages.shown.size(), 1);
    Q_UNUSED(older);

    EXPECT_EQ(OfferBackupOpen(QStringLiteral("/x/a.html")), 1);
    EXPECT_EQ(context.popups, QStringList{QStringLiteral("/x/a.html")});
}

TEST(FileDates, LoadedFilesList)
{
    RemoveLoadedFile(QString(), true);
    AddLoadedFile(QStringLiteral("/a.html"));
    AddLoadedFile(QStringLiteral("/a.html"));
    AddLoadedFile(QString());
    AddLoadedFile(QStringLiteral("/b.html"));
    EXPECT_EQ(LoadedFiles(), (QStringList{QStringLiteral("/a.html"), QStringLiteral("/b.html")}));
    RemoveLoadedFile(QStringLiteral("/c.html"));
    RemoveLoadedFile(QStringLiteral("/a.html"));
    EXPECT_EQ(LoadedFiles(), QStringList{QStringLiteral("/b.html")});
    RemoveLoadedFile(QString(), true);
    EXPECT_TRUE(LoadedFiles().isEmpty());
}

TEST(FileDialogs, FiltersAndForcedExtension)
{
    EXPECT_EQ(DialogFilterText(QStringLiteral("*.zip")), QStringLiteral("*.zip|*.zip|*.*|*.*"));
    EXPECT_EQ(DialogFilterText(QString()), QStringLiteral("*.*|*.*"));
    EXPECT_EQ(DialogNameFilters(QStringLiteral("*.htm;*.html")),
              (QStringList{QStringLiteral("*.htm;*.html (*.htm *.html)"), QStringLiteral("*.* (*)")}));
    struct Case { const char* name; const char* ext; const char* out; };
    const Case cases[] = {
        {"/d/a.txt", ".zip", "/d/a.zip"}, {"/d/a", "zip", "/d/a.zip"}, {"/d.x/a", ".zip", "/d.x/a.zip"},
        {"/d/a.tar.gz", ".zip", "/d/a.tar.zip"}, {"", ".zip", ""}, {"/d/a.txt", "", "/d/a.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForceExtension(QString::fromLatin1(c.name), QString::fromLatin1(c.ext)), QString::fromLatin1(c.out)) << c.name;
    // A missing initial folder gives empty at once, without a dialog.
    EXPECT_EQ(SelectOpenFile(QStringLiteral("/nonexistent/folder"), QStringLiteral("*.zip"), QString()), QString());
    EXPECT_EQ(SelectSaveFile(QStringLiteral("/nonexistent/folder"), QString(), QString()), QString());
}
