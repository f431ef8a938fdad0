// The event log's groups, duplicates, bounds and file form.
#include <gtest/gtest.h>

#include <QFile>

#include "TestSupport.h"
#include "core/messages/EventLog.h"
#include "core/TextTables.h"

namespace {
// In this pattern mm is the month and nn the minutes, as the expected stamps below show.
const QString kPattern = QStringLiteral("yyyy.mm.dd. hh:nn:ss");
// Month, day, hour, minute and second all differ (1 to 5), so two swapped fields would show in the
// text.
const QDateTime kWhen(QDate(2024, 1, 2), QTime(3, 4, 5));
} // namespace

TEST(EventLog, NewestGroupAndEntryFirst)
{
    // Groups and the entries in them come out in reverse order of adding. The empty group name
    // gets a heading from the text table, in quotes, and a line break inside a message becomes one
    // space, so that an entry stays one line.
    EventLog log;
    log.add(QString(), 3, QStringLiteral("first"), false, kWhen, kPattern);
    log.add(QStringLiteral("/d/a.html"), 2, QStringLiteral("line1\r\nline2"), false, kWhen, kPattern);
    log.add(QStringLiteral("/d/a.html"), 3, QStringLiteral("second"), false, kWhen, kPattern);
    const QStringList expected = {
        QStringLiteral("[/d/a.html]"),
        QStringLiteral("2024.01.02. 03:04:05 [err] - second"),
        QStringLiteral("2024.01.02. 03:04:05 [warn] - line1 line2"),
        QStringLiteral("[\"") + nrv::texts().word(68) + QStringLiteral("\"]"),
        QStringLiteral("2024.01.02. 03:04:05 [err] - first"),
    };
    EXPECT_EQ(log.lines(), expected);
    // A single group's text comes without its heading, joined by CR LF with none at the end.
    EXPECT_EQ(log.groupEntries(QStringLiteral("/d/a.html")), expected.at(1) + QStringLiteral("\r\n") + expected.at(2));
}

TEST(EventLog, DuplicatesReplacedOnlyWhenAsked)
{
    EventLog log;
    log.add(QStringLiteral("a"), 3, QStringLiteral("same"), true, kWhen, kPattern);
    log.add(QStringLiteral("a"), 3, QStringLiteral("same"), true, kWhen.addSecs(1), kPattern);
    // One heading and one entry: the second add took the place of the first, and the later stamp
    // (06) shows which one was kept.
    EXPECT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines().at(1).startsWith(QStringLiteral("2024.01.02. 03:04:06")));
    log.add(QStringLiteral("a"), 3, QStringLiteral("same"), false, kWhen, kPattern);
    EXPECT_EQ(log.lines().size(), 3);
    // Another group's equal entry stays.
    log.add(QStringLiteral("b"), 3, QStringLiteral("same"), true, kWhen, kPattern);
    // The new group brings its own heading and entry: 3 + 2 = 5.
    EXPECT_EQ(log.lines().size(), 5);
}

TEST(EventLog, RemoveGroupAndBound)
{
    EventLog log;
    log.add(QStringLiteral("a"), 2, QStringLiteral("x"), false, kWhen, kPattern);
    log.add(QStringLiteral("b"), 2, QStringLiteral("y"), false, kWhen, kPattern);
    EXPECT_TRUE(log.removeGroup(QStringLiteral("b")));
    EXPECT_FALSE(log.hasGroup(QStringLiteral("b")));
    EXPECT_TRUE(log.hasGroup(QStringLiteral("a")));
    EXPECT_FALSE(log.removeGroup(QStringLiteral("zz")));

    EventLog big;
    // Seven groups take turns, so headings and entries together have to stay within the bound.
    for (int i = 0; i < EventLog::kMaxLines + 50; ++i)
        big.add(QStringLiteral("f%1").arg(i % 7), 3, QString::number(i), false, kWhen, kPattern);
    EXPECT_LE(big.lines().size(), EventLog::kMaxLines);
    // Cutting old lines must not leave a heading at the end with no entry under it.
    EXPECT_FALSE(big.lines().last().startsWith(QLatin1Char('[')));
}

TEST(EventLog, FileIsUtf16WithBomAndRoundTrips)
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("Data/events.log"));
    EventLog log;
    log.add(QStringLiteral("/d/ő.html"), 2, QStringLiteral("árvíztűrő"), false, kWhen, kPattern);
    ASSERT_TRUE(log.save(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    ASSERT_GE(bytes.size(), 2);
    // FF FE is the mark of little-endian UTF-16. The length is given so that exactly these two
    // bytes are compared.
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    EventLog back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.lines(), log.lines());
    // An empty log leaves no file behind.
    back.clear();
    // Saving the emptied log succeeds and removes the file that the earlier save wrote.
    ASSERT_TRUE(back.save(path));
    EXPECT_FALSE(QFile::exists(path));
}
