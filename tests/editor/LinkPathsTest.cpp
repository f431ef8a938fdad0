/*
 * Runs resolveLinkPath over a table of links and base folders, checking the anchor and path it
 * hands back, and that the process's current folder is the same afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "editor/LinkPaths.h"

TEST(LinkPaths, ResolveLinkPathKeepsTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    struct Case
    {
        const char* link;
        const char* base;
        const char* anchor;
        const char* path;
    };
    // A leading backslash counts from the base folder, while a leading slash stays absolute. The
    // one-letter link "a" comes back unresolved, "x?.html" gives an empty path, and an empty base
    // leaves the link relative.
    const Case cases[] = {
        {"img/a.png", "/site/pages", "", "/site/pages/img/a.png"},
        {"../css/s.css", "/site/pages", "", "/site/css/s.css"},
        {"\\img\\a.png", "/site", "", "/site/img/a.png"},
        {"sub/page.html#part", "/site", "#part", "/site/sub/page.html"},
        {"page.html#top", "/site", "#top", "/site/page.html"},
        {"/abs/x.html", "/site", "", "/abs/x.html"},
        {"a", "/site", "", "a"},
        {"x?.html", "/site", "", ""},
        {"img/a.png", "", "", "img/a.png"},
    };
    for (const Case& c : cases) {
        QString anchor, path;
        resolveLinkPath(QString::fromUtf8(c.link), QString::fromUtf8(c.base), anchor, path);
        EXPECT_EQ(anchor, QString::fromUtf8(c.anchor)) << c.link;
        EXPECT_EQ(path, QString::fromUtf8(c.path)) << c.link;
    }
    EXPECT_EQ(QDir::currentPath(), before);
}
