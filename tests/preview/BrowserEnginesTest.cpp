// Captions, size presets, anchors and refresh flags of the browser views.
#include <gtest/gtest.h>

#include "preview/AutoRefreshPage.h"
#include "core/settings/AutoRefreshFlags.h"
#include "preview/engine/BrowserAddress.h"
#include "preview/engine/FileAnchor.h"
#include "preview/engine/SizePreset.h"

TEST(size_presets, ParsesWidthAndHeightOrFills)
{
    struct Case
    {
        const char* text;
        bool fill;
        int w;
        int h;
    };
    // Text after the height is ignored, including the second x in "Nexus". A side that is no
    // number becomes 100 by itself, so "320xabc" gives 320 by 100, but without an x both sides do:
    // "1024" gives 100 by 100, not 1024 by 100.
    const Case cases[] = {
        {"375x667 (iPhone 6/6S, iPhone 7, iPhone 8)", false, 375, 667},
        {"Max", true, 0, 0},
        {"  max ", true, 0, 0},
        {"abcxdef", false, 100, 100},
        {"600x960 (Nexus 7 [2013])", false, 600, 960},
        {"800X1280", false, 800, 1280},
        {"1024", false, 100, 100},
        {"320xabc", false, 320, 100},
    };
    for (const Case& c : cases) {
        const SizePreset p = SizePreset::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(p.fill, c.fill) << c.text;
        // A filling preset has no size to compare; the zeros in its rows are only placeholders.
        if (!c.fill) {
            EXPECT_EQ(p.size, QSize(c.w, c.h)) << c.text;
        }
    }
    // "Max" comes first and is skipped below. For the others 100 by 100 would mean that the text
    // could not be read as a size.
    const QStringList all = SizePreset::presets();
    EXPECT_EQ(all.first(), QStringLiteral("Max"));
    for (const QString& item : all.mid(1))
        EXPECT_FALSE(SizePreset::parse(item).size == QSize(100, 100)) << qPrintable(item);
}

TEST(BrowserAddressTest, TabCaptionAndLoadedHostName)
{
    struct Case
    {
        const char* address;
        const char* caption;
        const char* host;
    };
    const Case cases[] = {
        {"http://www.example.com/docs/a.html", "example.com", "example.com"},
        {"https://www.example.com/docs/", "https://www.example.com/docs/", "example.com"},
        {"http://127.0.0.1:8123/page.html", "127.0.0.1:8123", "127.0.0.1:8123"},
        {"www.example.org", "example.org", "example.org"},
        {"ftp://files.example.net/pub", "files.example.net", "ftp://files.example.net"},
        {"about:blank", "about:blank", "about:blank"},
        {"http:\\\\www.example.com\\x", "http:\\\\www.example.com\\x", "example.com"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BrowserAddress::tabCaption(QString::fromUtf8(c.address)), QString::fromUtf8(c.caption)) << c.address;
        EXPECT_EQ(BrowserAddress::hostName(QString::fromUtf8(c.address)), QString::fromUtf8(c.host)) << c.address;
    }
}

TEST(BrowserAddressTest, ValidatorCodeKeepsTheDocumentsLineNumbers)
{
    // A selection starting on line 40 goes with 39 empty lines before it.
    const QString sent = BrowserAddress::paddedCode(QStringLiteral("<p>x</p>"), 39);
    EXPECT_EQ(sent.count(QLatin1String("\r\n")), 39);
    EXPECT_TRUE(sent.endsWith(QLatin1String("\r\n<p>x</p>")));
    // Style padding puts a space before each line break, unlike the code padding above.
    EXPECT_EQ(BrowserAddress::paddedStyles(QStringLiteral("p{}"), 2), QStringLiteral(" \r\n \r\np{}"));
    // A negative count adds nothing.
    EXPECT_EQ(BrowserAddress::paddedCode(QStringLiteral("a"), -1), QStringLiteral("a"));
}

TEST(FileAnchorTest, LineTextIndexAndColumn)
{
    const QStringList lines = {QStringLiteral("first"), QStringLiteral("Second Line"), QStringLiteral("12"), QStringLiteral("x")};
    struct Case
    {
        const char* anchor;
        int line;
        int column;
        bool exact;
    };
    const Case cases[] = {
        {"#second line", 1, -1, true},                          // a whole line, case ignored
        {"12", 2, -1, true},                                    // a line's text wins over the index
        {"3", 3, -1, false},           {"#40;7", 40, 7, false}, // the view clamps an index past the end
        {"2;x", 2, -1, false},         {"nothing", -1, -1, false}, {"", -1, -1, false},
    };
    for (const Case& c : cases) {
        const FileAnchor a = FileAnchor::locate(QString::fromUtf8(c.anchor), lines);
        EXPECT_EQ(a.line, c.line) << c.anchor;
        EXPECT_EQ(a.column, c.column) << c.anchor;
        EXPECT_EQ(a.exactLine, c.exact) << c.anchor;
    }
    QString target, anchor;
    // The "#" belongs to neither half.
    FileAnchor::split(QStringLiteral("docs/a.txt#12"), target, anchor);
    EXPECT_EQ(target, QStringLiteral("docs/a.txt"));
    EXPECT_EQ(anchor, QStringLiteral("12"));
}

TEST(AutoRefreshFlagsTest, StoredFlagsAndDelay)
{
    EXPECT_EQ(AutoRefreshFlags::normalised(QStringLiteral("10101")), QStringLiteral("10101"));
    // Anything but five characters of 0 and 1 turns every flag on.
    EXPECT_EQ(AutoRefreshFlags::normalised(QStringLiteral("1010")), QStringLiteral("11111"));
    EXPECT_EQ(AutoRefreshFlags::normalised(QStringLiteral("1a101")), QStringLiteral("11111"));
    const AutoRefreshFlags f(QStringLiteral("01111"));
    // Views count from 1, so on(1) reads the leading 0. A number past the fifth flag, such as 9,
    // reads as on.
    EXPECT_FALSE(f.on(1));
    EXPECT_TRUE(f.on(2));
    EXPECT_TRUE(f.on(9));
    // The stored number is multiplied by ten to give milliseconds: 50 becomes 500. Text that is no
    // number gives 2000, the same as a stored 200.
    EXPECT_EQ(AutoRefreshFlags::delayMs(QStringLiteral("200")), 2000);
    EXPECT_EQ(AutoRefreshFlags::delayMs(QStringLiteral("x")), 2000);
    EXPECT_EQ(AutoRefreshFlags::delayMs(QStringLiteral("50")), 500);
}

// The options page checks a view by its character of setting 439 only when the text has one
// character a view; saving writes one character a view.
TEST(AutoRefreshPageTest, StoredFlagsCheckTheViewsOnlyAtTheirLength)
{
    using Flags = QList<bool>;
    EXPECT_EQ(AutoRefreshPage::checkedOf(QStringLiteral("10101"), 5), (Flags{true, false, true, false, true}));
    // A wrong length leaves all boxes unchecked here, whereas AutoRefreshFlags::normalised turns a
    // four-character text into all ones.
    EXPECT_EQ(AutoRefreshPage::checkedOf(QStringLiteral("1111"), 5), Flags(5, false));
    EXPECT_EQ(AutoRefreshPage::checkedOf(QStringLiteral("111111"), 5), Flags(5, false));
    EXPECT_EQ(AutoRefreshPage::flagsOf({false, true, true, false, true}), QStringLiteral("01101"));
}
