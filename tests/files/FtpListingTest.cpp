// Raw FTP LIST answers read into entries: the Unix and DOS forms servers use, names with
// spaces and links, dates without a year, and lines of no known form.
#include <gtest/gtest.h>

#include "files/remote/FtpListing.h"

namespace {

const QDateTime kNow(QDate(2026, 12, 15), QTime(18, 0), Qt::UTC);

qint64 utc(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC).toSecsSinceEpoch();
}

struct LineCase
{
    const char* line;
    const char* name;
    bool folder;
    quint64 size;
    qint64 modified;
};

class FtpListingLine : public ::testing::TestWithParam<LineCase>
{};

TEST_P(FtpListingLine, ReadsNameKindSizeAndTime)
{
    const LineCase& c = GetParam();
    RemoteEntry entry;
    ASSERT_TRUE(FtpListing::parseLine(QString::fromUtf8(c.line), kNow, entry)) << c.line;
    EXPECT_EQ(entry.name, QString::fromUtf8(c.name));
    EXPECT_EQ(entry.folder, c.folder);
    EXPECT_EQ(entry.size, c.size);
    EXPECT_EQ(entry.modified, c.modified);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FtpListingLine,
    ::testing::Values(
        // vsftpd: numeric owner and group, this year's date with a time.
        LineCase{"-rw-r--r--    1 1001     1001           14 Dec 15 17:02 index.html", "index.html", false, 14, utc(2026, 12, 15, 17, 2)},
        LineCase{"drwxr-xr-x    2 1001     1001         4096 Jan 01  2020 sub", "sub", true, 0, utc(2020, 1, 1)},
        // A time-stamped date ahead of now belongs to last year.
        LineCase{"-rw-r--r--    1 ftp      ftp           100 Dec 20 09:30 old.txt", "old.txt", false, 100, utc(2025, 12, 20, 9, 30)},
        // Spaces inside and at the end of names are kept; a link is named without its target.
        LineCase{"-rw-r--r--   1 owner group   5 Mar  3 2021 my  file .txt", "my  file .txt", false, 5, utc(2021, 3, 3)},
        LineCase{"lrwxrwxrwx    1 0        0               7 Nov 30 10:00 www -> public", "www", false, 7, utc(2026, 11, 30, 10, 0)},
        // No group column; sizes past 4 GB.
        LineCase{"-rw-r--r--   1 owner   6000000000 Feb 28  2024 big.iso", "big.iso", false, 6000000000ULL, utc(2024, 2, 28)},
        LineCase{"-rw-r--r--   1 owner group 12 Jun 10 08:00 évi jelentés.html", "évi jelentés.html", false, 12, utc(2026, 6, 10, 8, 0)},
        // DOS forms, 12- and 24-hour, two- and four-digit years.
        LineCase{"12-15-26  05:00PM       <DIR>          Web Site", "Web Site", true, 0, utc(2026, 12, 15, 17, 0)},
        LineCase{"01-02-1999  12:05AM              1234 a.txt", "a.txt", false, 1234, utc(1999, 1, 2, 0, 5)},
        LineCase{"07-04-21  14:30                 99 b.txt", "b.txt", false, 99, utc(2021, 7, 4, 14, 30)}));

TEST(FtpListing, KeepsPermissionsOwnerAndGroup)
{
    RemoteEntry entry;
    ASSERT_TRUE(FtpListing::parseLine(QStringLiteral("-rw-r-----   1 anna  web  5 Mar  3 2021 a.txt"), kNow, entry));
    EXPECT_EQ(entry.permissions, QStringLiteral("-rw-r-----"));
    EXPECT_EQ(entry.owner, QStringLiteral("anna"));
    EXPECT_EQ(entry.group, QStringLiteral("web"));
    ASSERT_TRUE(FtpListing::parseLine(QStringLiteral("-rw-r--r--   1 anna   6000 Feb 28  2024 b"), kNow, entry));
    EXPECT_EQ(entry.owner, QStringLiteral("anna"));
    EXPECT_TRUE(entry.group.isEmpty());
}

TEST(FtpListing, LeavesOutTotalDotsAndCountsUnknownLines)
{
    const QByteArray raw = "total 12\r\n"
                           "drwxr-xr-x    2 0 0 4096 Dec 15 17:00 .\r\n"
                           "drwxr-xr-x    2 0 0 4096 Dec 15 17:00 ..\r\n"
                           "-rw-r--r--    1 0 0    3 Dec 15 17:00 a.txt\r\n"
                           "this is no listing line\r\n"
                           "-rw-r--r--    1 0 0    x Dec 15 17:00 badsize\r\n"
                           "-rw-r--r--    1 0 0    3 Foo 15 17:00 badmonth\r\n"
                           "-rw-r--r--    1 0 0    3 Dec 15 17:00\r\n"
                           "13-45-26  05:00PM  <DIR>  baddate\r\n"
                           "\r\n";
    const FtpListing::Result result = FtpListing::parse(raw, kNow);
    ASSERT_EQ(result.entries.size(), 1);
    EXPECT_EQ(result.entries[0].name, QStringLiteral("a.txt"));
    EXPECT_EQ(result.unreadable, 5);
}

TEST(FtpListing, KeepsHostileNamesForTheCallerToRefuse)
{
    // The listing reports what the server said; the connection refuses names that would leave
    // the working-copy folder. A name is never split at "/" into something else.
    const FtpListing::Result result = FtpListing::parse("-rw-r--r-- 1 0 0 3 Dec 15 17:00 a/b\n"
                                                        "-rw-r--r-- 1 0 0 3 Dec 15 17:00 ../../etc/passwd\n",
                                                        kNow);
    ASSERT_EQ(result.entries.size(), 2);
    EXPECT_EQ(result.entries[0].name, QStringLiteral("a/b"));
    EXPECT_EQ(result.entries[1].name, QStringLiteral("../../etc/passwd"));
}

} // namespace
