// A working copy's web address by its profile's site address and root path, and a web address
// back to the remote file or folder.
#include <gtest/gtest.h>

#include "files/remote/SiteWebAddress.h"

namespace {
QStringList profile(const QString& user, const QString& host, const QString& site, const QString& root)
{
    QStringList row(22);
    row[1] = host;
    row[3] = user;
    row[12] = site;
    row[13] = root;
    return row;
}
} // namespace

TEST(SiteWebAddress, RemotePathsMapBelowTheSiteAddress)
{
    struct Case
    {
        const char* site;
        const char* root;
        const char* path;
        const char* address;
    };
    const Case cases[] = {
        {"http://s.example", "/www", "/www/a/index.html", "http://s.example/a/index.html"},
        {"http://s.example/", "/www/", "/www/index.html", "http://s.example/index.html"},
        // Outside the root path the whole path follows the site address; "/wwwx" is not below "/www".
        {"http://s.example/", "/www", "/etc/a.html", "http://s.example/etc/a.html"},
        {"http://s.example", "/www", "/wwwx/a.html", "http://s.example/wwwx/a.html"},
        {"http://s.example", "", "/a.html", "http://s.example/a.html"},
        {"", "/www", "/www/a.html", ""}, // no site address: none
    };
    for (const Case& c : cases)
        EXPECT_EQ(siteWebAddress::ofRemotePath(profile("u", "h", c.site, c.root), QString::fromLatin1(c.path)),
                  QString::fromLatin1(c.address))
            << c.site << " " << c.root << " " << c.path;
}

TEST(SiteWebAddress, WebAddressesLeadToTheFirstProfileWhoseSiteHoldsThem)
{
    const QVector<QStringList> rows{
        profile("nobody", "a.example", "", "/www"), profile("anna", "a.example", "http://a.example", "/var/www/"),
        profile("bob", "b.example", "http://b.example/", ""), profile("cecil", "a.example", "http://a.example/x", "/other")};
    struct Case
    {
        const char* address;
        const char* reference;
    };
    const Case cases[] = {
        {"http://a.example/x/index.html?q=1#top", "anna@a.example:/var/www/x/index.html"},
        {"http://a.example/docs/", "anna@a.example:/var/www/docs/"},
        {"http://a.example", "anna@a.example:/var/www/"},
        {"http://a.example.evil/x", ""}, // the site address ends where a path part ends
        {"http://b.example/a.html", ""}, // its profile has no root path
        {"https://c.example/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(siteWebAddress::remoteReferenceOf(rows, QString::fromLatin1(c.address)), QString::fromLatin1(c.reference)) << c.address;

    const std::atomic_bool closing{true};
    EXPECT_TRUE(siteWebAddress::remoteReferenceOf(rows, QStringLiteral("http://a.example/"), &closing).isEmpty());
}
