/*
 * Checks joining a relative address to the folder of a base file, telling remote files from local
 * ones, and closing a folder path with a slash. The joins are made on names that need not exist.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>

#include "utils/RelativePaths.h"

TEST(RelativePaths, RelativeAndRemotePaths)
{
    const QString cwd = QDir::currentPath();
    struct Case
    {
        const char* base;
        const char* rel;
        const char* out;
    };
    // The file name of the base is dropped first: /srv/site/sub with one step up gives
    // /srv/site/img/x.png. A leading slash stays within the base folder, and an empty side gives
    // an empty result.
    const Case cases[] = {
        {"C:\\a\\b\\page.html", "../../img/x.png", "C:/img/x.png"},
        {"/srv/site/sub/page.html", "../img/x.png", "/srv/site/img/x.png"},
        {"/srv/site/page.html", "img/x.png", "/srv/site/img/x.png"},
        {"/srv/site/page.html", "/x.png", "/srv/site/x.png"},
        {"/srv/site/page.html", "img/../css/a.css", "/srv/site/css/a.css"},
        {"/srv/page.html", "../../../x.png", "/x.png"}, // no step above the root
        {"page.html", "x.png", "x.png"},
        {"", "x.png", ""},
        {"/a/page.html", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(combineRelativePath(QString::fromUtf8(c.base), QString::fromUtf8(c.rel)), QString::fromUtf8(c.out))
            << c.base << " + " << c.rel;
    // The current folder is shared by the whole process, so a join must leave it alone.
    EXPECT_EQ(QDir::currentPath(), cwd);

    const QString remote = QStringLiteral("/home/u/norvane/RemoteFilesTemp");
    EXPECT_EQ(isRemoteCopy(remote + QStringLiteral("/user@host/a.html"), remote), 1);
    EXPECT_EQ(isRemoteCopy(QStringLiteral("user@host:/var/www"), remote), 2);
    // Holding both a colon and an at sign does not make a path remote.
    EXPECT_EQ(isRemoteCopy(QStringLiteral("/home/a:b@c"), remote), 0);
    EXPECT_EQ(isRemoteCopy(QStringLiteral("/home/a"), remote), 0);
    EXPECT_EQ(isRemoteCopy(QStringLiteral("/tmp/remote/u@h/x"), QStringLiteral("/tmp/remote")), 1);

    EXPECT_EQ(addPathSeparator(QString()), QString());
    EXPECT_EQ(addPathSeparator(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    EXPECT_EQ(addPathSeparator(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
    // The closing backslash is replaced, the inner one kept.
    EXPECT_EQ(addPathSeparator(QStringLiteral("C:\\a\\")), QStringLiteral("C:\\a/"));
}
