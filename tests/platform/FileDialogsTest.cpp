#include <gtest/gtest.h>

#include "platform/FileDialogs.h"

TEST(FileDialogs, FiltersAndForcedExtension)
{
    EXPECT_EQ(dialogFilterText(QStringLiteral("*.zip")), QStringLiteral("*.zip|*.zip|*.*|*.*"));
    EXPECT_EQ(dialogFilterText(QString()), QStringLiteral("*.*|*.*"));
    EXPECT_EQ(dialogNameFilters(QStringLiteral("*.htm;*.html")),
              (QStringList{QStringLiteral("*.htm;*.html (*.htm *.html)"), QStringLiteral("*.* (*)")}));
    struct Case
    {
        const char* name;
        const char* ext;
        const char* out;
    };
    const Case cases[] = {
        {"/d/a.txt", ".zip", "/d/a.zip"},
        {"/d/a", "zip", "/d/a.zip"},
        {"/d.x/a", ".zip", "/d.x/a.zip"},
        {"/d/a.tar.gz", ".zip", "/d/a.tar.zip"},
        {"", ".zip", ""},
        {"/d/a.txt", "", "/d/a.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(forceExtension(QString::fromLatin1(c.name), QString::fromLatin1(c.ext)), QString::fromLatin1(c.out)) << c.name;
    // A missing initial folder gives empty at once, without a dialog.
    EXPECT_EQ(selectOpenFile(nullptr, QStringLiteral("/nonexistent/folder"), QStringLiteral("*.zip"), QString()), QString());
    EXPECT_EQ(selectSaveFile(nullptr, QStringLiteral("/nonexistent/folder"), QString(), QString()), QString());
}
