/*
 * Checks how a host name is taken out of an address, which texts count as web addresses, and which
 * hosts are numeric or point back to the same machine. The functions are called directly with
 * literals and share no state.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>

#include "utils/WebAddresses.h"

TEST(WebAddresses, HostsAndAddressTests)
{
    // 0 gives the plain host, 1 the host with underscores for dots.
    EXPECT_EQ(hostFromUrl(QStringLiteral("https://www.example.hu/a/b.html"), 0), QStringLiteral("example.hu"));
    EXPECT_EQ(hostFromUrl(QStringLiteral("www.example.hu"), 0), QStringLiteral("www.example.hu"));
    EXPECT_EQ(hostFromUrl(QStringLiteral("https://example.hu/a"), 0), QStringLiteral("example.hu"));
    EXPECT_EQ(hostFromUrl(QStringLiteral("example.hu/a"), 1), QStringLiteral("example_hu"));
    EXPECT_EQ(hostFromUrl(QStringLiteral("http://www.a.b.hu/"), 1), QStringLiteral("a_b_hu"));

    EXPECT_TRUE(isWebAddress(QStringLiteral("see HTTP://x")));
    EXPECT_TRUE(isWebAddress(QStringLiteral("WWW.x.hu")));
    EXPECT_FALSE(isWebAddress(QStringLiteral("ftp://x.hu")));
}

TEST(WebAddresses, NumericAndLoopbackHosts)
{
    struct Case
    {
        const char* host;
        bool ip;
        bool loopback;
    };
    const Case cases[] = {
        {"127.0.0.1", true, true},
        {"127.45.6.7", true, true},
        {"::1", true, true},
        {"::ffff:127.0.0.1", true, true},
        {"localhost", false, true},
        {"LocalHost", false, true},
        {"192.0.2.1", true, false},
        {"fe80::1%eth0", true, false},
        {"2001:db8::1", true, false},
        {"::ffff:192.0.2.1", true, false},
        {"example.hu", false, false},
        {"127.0.0.1.example.hu", false, false},
        {"", false, false},
        {"256.1.1.1", false, false},
        {"localhost.example.hu", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isIpAddress(QString::fromLatin1(c.host)), c.ip) << c.host;
        EXPECT_EQ(isLoopbackHost(QString::fromLatin1(c.host)), c.loopback) << c.host;
    }
}
