#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>

#include "utils/WebAddresses.h"

TEST(WebAddresses, HostsAndAddressTests)
{
    EXPECT_EQ(hostFromUrl(QStringLiteral("https://www.example.hu/a/b.html"), 0), QStringLiteral("example.hu"));
    EXPECT_EQ(hostFromUrl(QStringLiteral("www.example.hu"), 0), QStringLiteral("www.example.hu"));
    EXPECT_EQ(hostFromUrl(QStringLiteral("https://example.hu/a"), 0), QStringLiteral("example.hu"));
    EXPECT_EQ(hostFromUrl(QStringLiteral("example.hu/a"), 1), QStringLiteral("example_hu"));
    EXPECT_EQ(hostFromUrl(QStringLiteral("http://www.a.b.hu/"), 1), QStringLiteral("a_b_hu"));

    EXPECT_TRUE(isWebAddress(QStringLiteral("see HTTP://x")));
    EXPECT_TRUE(isWebAddress(QStringLiteral("WWW.x.hu")));
    EXPECT_FALSE(isWebAddress(QStringLiteral("ftp://x.hu")));
}
