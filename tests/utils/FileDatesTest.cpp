/*
 * Checks reading, formatting and setting file times, and the choice of the newest backup in a
 * folder. The files get fixed modification times, so the results do not depend on when the test
 * runs. Kind 4 returns the exact second, while kind 1 and the formatted text go down to an even
 * one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "utils/FileDates.h"

namespace {
QString touchAt(const QString& path, const QDateTime& when)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    // The byte has to reach the disk first; a write left for the closing of the file would replace
    // the time set next.
    f.flush();
    f.setFileTime(when, QFileDevice::FileModificationTime);
    return path;
}
} // namespace

TEST(FileDates, DatesAndStamps)
{
    QTemporaryDir dir;
    const QDateTime when(QDate(2025, 1, 2), QTime(3, 4, 7));
    const QString file = touchAt(dir.filePath(QStringLiteral("a.txt")), when);
    EXPECT_EQ(fileDate(file, 4), when);
    EXPECT_EQ(fileDate(file, 1), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 6))); // 2-second steps
    EXPECT_FALSE(fileDate(dir.filePath(QStringLiteral("none")), 1).isValid());
    EXPECT_EQ(fileDateText(file, QString()), QStringLiteral("2025.01.02. 03:04:06"));
    // In this format mm after the year is the month, 01, not the minutes, 04, as in Qt's own
    // formats.
    EXPECT_EQ(fileDateText(file, QStringLiteral("yyyy-mm-dd")), QStringLiteral("2025-01-02"));
    EXPECT_EQ(fileDateText(dir.filePath(QStringLiteral("none")), QString()), QString());

    const QDateTime later(QDate(2026, 5, 6), QTime(7, 8, 10));
    // 0 means success; the missing file below gives another number and must not be created.
    EXPECT_EQ(setFileDateStamp(file, later), 0);
    EXPECT_EQ(fileDate(file, 4), later);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("x")); // setting a stamp never truncates
    EXPECT_NE(setFileDateStamp(dir.filePath(QStringLiteral("none")), later), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none"))));
}

TEST(FileDates, LatestBackup)
{
    QTemporaryDir dir;
    const QString backups = dir.filePath(QStringLiteral("bck"));
    QDir().mkpath(backups);
    const QDateTime base(QDate(2026, 1, 1), QTime(12, 0, 0));
    touchAt(backups + QStringLiteral("/comments.txt"), base.addDays(5));
    // comments.txt is the newest file here, yet it does not count as a backup.
    EXPECT_EQ(latestBackupFile(backups, QString()), QString());

    touchAt(backups + QStringLiteral("/a_1.html"), base);
    const QString newer = touchAt(backups + QStringLiteral("/a_2.html"), base.addSecs(60));
    QDir().mkpath(backups + QStringLiteral("/folder"));
    // The sub-folder is passed over, whatever its time.
    EXPECT_EQ(latestBackupFile(backups, QString()), newer);
    // The "last" copy wins ties against later entries.
    const QString last = touchAt(dir.filePath(QStringLiteral("last.html")), base.addSecs(61));
    // In two-second steps 12:01:01 becomes 12:01:00, the time of a_2.html, which makes the tie.
    EXPECT_EQ(latestBackupFile(backups, last), last);
    // Without a backup folder there is nothing, not even the last copy.
    EXPECT_EQ(latestBackupFile(QString(), last), QString());
    EXPECT_EQ(latestBackupFile(dir.filePath(QStringLiteral("none")), last), QString());
}
