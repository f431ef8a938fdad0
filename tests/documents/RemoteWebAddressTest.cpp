// The web address of a remote site's local working copy.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "documents/names/RemoteWebAddress.h"

TEST(RemoteWebAddress, FolderAddressesEndAtTheirLastSlash)
{
    FakeSettings s;
    const QString prefixes = QStringLiteral("http:// https://");
    struct Case
    {
        const char* site;
        bool toFolder;
        const char* result;
    };
    const Case cases[] = {
        {"https://example.org/docs/a.html", false, "https://example.org/docs/a.html"},
        {"https://example.org/docs/a.html", true, "https://example.org/docs/"},
        {"https:", true, "https:"},     // no browser prefix: as it is
        {"https://", true, "https://"}, // nothing after the scheme: its own "/"
        {"https://host", true, "https://"},
        {"ftp://host/a", true, "ftp://host/a"}, // not a browser address
        {"", true, "/work/copy/a.html"},        // no working copy: the file itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(remoteWebUrl("/work/copy/a.html", QString::fromLatin1(c.site), c.toFolder, prefixes), QString::fromLatin1(c.result))
            << c.site << c.toFolder;
}
