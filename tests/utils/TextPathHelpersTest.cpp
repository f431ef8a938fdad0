/*
 * Pins down by example what a set of free text and path functions return: wildcard matching, host
 * names, quotes, word bounds, name colours, case folding and path joining. Most checks are a
 * literal input against a literal result, and the longer lists run from local tables whose loop
 * prints the failing row. No fixture is shared, so the tests can run in any order. Text positions
 * passed in or expected count from 1.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>

#include "utils/TextPathHelpers.h"

TEST(TextPathHelpers, Wildcards)
{
    struct Case { const char* text; const char* mask; bool match; };
    // The mask has to cover the whole text, so "*.htm" fails on "index.html" because of the final
    // "l". In "abcbc" against "a*bc" the star has to take the first "bc" so that the mask's own
    // "bc" lands on the end.
    const Case cases[] = {
        {"abc", "a*c", true}, {"abc", "a?", false}, {"abc", "*", true}, {"abc", "a?c", true},
        {"", "*", true}, {"", "", true}, {"a", "", false}, {"abc", "ABC", false},
        {"abcbc", "a*bc", true}, {"abxbc", "*x*c", true}, {"ab", "a*b*c", false},
        {"index.html", "*.htm", false}, {"a.b.c", "*.*.*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchWildcard(QString::fromUtf8(c.text), QString::fromUtf8(c.mask)), c.match) << c.text << " " << c.mask;

    // Starts as true so that the later false proves that the call writes the flag even when it
    // succeeds.
    bool tooMany = true;
    EXPECT_TRUE(MatchWildcard(QStringLiteral("abcdefgh"), QStringLiteral("a*b*c*d*e*f*g*h*"), &tooMany));  // eight stars
    EXPECT_FALSE(tooMany);
    // Nine stars are one over the limit. The letters would fit the mask, so false here means the
    // mask was refused, and only the flag tells that apart from a mismatch.
    EXPECT_FALSE(MatchWildcard(QStringLiteral("abcdefghi"), QStringLiteral("a*b*c*d*e*f*g*h*i*"), &tooMany));
    EXPECT_TRUE(tooMany);
    EXPECT_FALSE(MatchWildcard(QStringLiteral("abc"), QStringLiteral("x*"), &tooMany));   // a plain mismatch
    EXPECT_FALSE(tooMany);
}

TEST(TextPathHelpers, HostsQuotesAndSplits)
{
    EXPECT_EQ(HostFromUrl(QStringLiteral("https://www.example.hu/a/b.html"), 0), QStringLiteral("example.hu"));
    EXPECT_EQ(HostFromUrl(QStringLiteral("www.example.hu"), 0), QStringLiteral("www.example.hu"));
    EXPECT_EQ(HostFromUrl(QStringLiteral("https://example.hu/a"), 0), QStringLiteral("example.hu"));
    // With 1 the dots of the host also become underscores, and an address without a scheme is
    // still cut at its first slash.
    EXPECT_EQ(HostFromUrl(QStringLiteral("example.hu/a"), 1), QStringLiteral("example_hu"));
    EXPECT_EQ(HostFromUrl(QStringLiteral("http://www.a.b.hu/"), 1), QStringLiteral("a_b_hu"));

    // The mark may stand anywhere in the text and in any letter case.
    EXPECT_TRUE(IsWebAddress(QStringLiteral("see HTTP://x")));
    EXPECT_TRUE(IsWebAddress(QStringLiteral("WWW.x.hu")));
    EXPECT_FALSE(IsWebAddress(QStringLiteral("ftp://x.hu")));

    // Both kinds of quote are peeled from the ends, layer by layer, while the one between a and b
    // stays.
    EXPECT_EQ(TrimQuotes(QStringLiteral("\"'a\"b'\"")), QStringLiteral("a\"b"));
    EXPECT_EQ(TrimQuotes(QStringLiteral("\"\"")), QString());

    // The second argument picks the side of the last separator: 1 gives what is before it, 0 what
    // is after it.
    EXPECT_EQ(SplitAtLastChar(QStringLiteral("a/b/c"), 1, u'/'), QStringLiteral("a/b"));
    EXPECT_EQ(SplitAtLastChar(QStringLiteral("a/b/c"), 0, u'/'), QStringLiteral("c"));
    // Without a separator the front part is the separator itself, not an empty text. "/abc" gives
    // the same "/", so a caller can't tell the two apart by this result.
    EXPECT_EQ(SplitAtLastChar(QStringLiteral("abc"), 1, u'/'), QStringLiteral("/"));
    EXPECT_EQ(SplitAtLastChar(QStringLiteral("abc"), 0, u'/'), QStringLiteral("abc"));
    EXPECT_EQ(SplitAtLastChar(QStringLiteral("/abc"), 1, u'/'), QStringLiteral("/"));
}

TEST(TextPathHelpers, QuotesAndDelimitedWords)
{
    // Counted from 1, the quotes stand at 5, 9 and 13 and the line break at 12. Position 6 has one
    // quote before it and is inside; 11 has two and is outside.
    const QString line = QStringLiteral("x = \"a b\" c\n\"d");
    EXPECT_TRUE(IsOutsideQuotes(line, QStringLiteral("\""), 3));
    EXPECT_FALSE(IsOutsideQuotes(line, QStringLiteral("\""), 6));
    EXPECT_TRUE(IsOutsideQuotes(line, QStringLiteral("\""), 11));
    EXPECT_FALSE(IsOutsideQuotes(line, QStringLiteral("\""), 14));  // the next line counts alone
    EXPECT_FALSE(IsOutsideQuotes(QStringLiteral("'ab"), QStringLiteral("'\""), 2));  // a quote in the first column counts

    // The words start at 1, 5, 8 and 14. The delimiter list holds no line break, yet CR and the
    // end of the text close a word too.
    const QString text = QStringLiteral("if (a) then\r\nend");
    EXPECT_TRUE(IsDelimitedWordAt(text, QStringLiteral("if"), QStringLiteral(" ()"), 1));
    EXPECT_TRUE(IsDelimitedWordAt(text, QStringLiteral("a"), QStringLiteral(" ()"), 5));
    EXPECT_TRUE(IsDelimitedWordAt(text, QStringLiteral("then"), QStringLiteral(" ()"), 8));  // before CR
    EXPECT_TRUE(IsDelimitedWordAt(text, QStringLiteral("end"), QStringLiteral(" ()"), 14)); // ends the text
    // "the" does stand at 8, but the "n" after it is no delimiter.
    EXPECT_FALSE(IsDelimitedWordAt(text, QStringLiteral("the"), QStringLiteral(" ()"), 8));
    EXPECT_FALSE(IsDelimitedWordAt(text, QStringLiteral("If"), QStringLiteral(" ()"), 1));
    EXPECT_FALSE(IsDelimitedWordAt(text, QStringLiteral("end"), QStringLiteral(" ()"), 15));
}

TEST(TextPathHelpers, NamesAndCase)
{
    EXPECT_EQ(ColorFromName(QString()), 0);
    // Each character adds its code times a factor that starts at 197 and grows by one with the
    // position. In "ab c" the space adds nothing and the "c" is not reached, as only the first
    // three characters matter.
    EXPECT_EQ(ColorFromName(QStringLiteral("a")), 97 * 197);
    EXPECT_EQ(ColorFromName(QStringLiteral("ab c")), 97 * 197 + 98 * 198);
    EXPECT_EQ(ColorFromName(QStringLiteral("abcdef")), ColorFromName(QStringLiteral("abc")));
    EXPECT_EQ(Max(3, -4), 3);

    // False as the last argument lowers the text, accented letters included; true leaves it as it
    // is.
    EXPECT_EQ(LangCaseFold(QString::fromUtf8("ÁbC"), false), QString::fromUtf8("ábc"));
    EXPECT_EQ(LangCaseSensitive(1, 1, false), 0);
    EXPECT_EQ(LangCaseSensitive(1, 0, false), 1);
    EXPECT_EQ(LangCaseFold(QString::fromUtf8("ÁbC"), true), QString::fromUtf8("ÁbC"));
    EXPECT_EQ(LangCaseSensitive(0, 1, true), 1);
}

TEST(TextPathHelpers, RelativeAndRemotePaths)
{
    // Kept to show at the end that joining paths leaves the current directory of the process
    // alone.
    const QString cwd = QDir::currentPath();
    struct Case { const char* base; const char* rel; const char* out; };
    // The last part of the base is dropped before the relative path is applied: "C:\a\b\page.html"
    // gives C:/a/b, and two steps up leave C:/. Backslashes come out as slashes. A leading slash
    // in the relative path still means the base's folder, not the root, and an empty argument on
    // either side gives an empty result.
    const Case cases[] = {
        {"C:\\a\\b\\page.html", "../../img/x.png", "C:/img/x.png"},
        {"/srv/site/sub/page.html", "../img/x.png", "/srv/site/img/x.png"},
        {"/srv/site/page.html", "img/x.png", "/srv/site/img/x.png"},
        {"/srv/site/page.html", "/x.png", "/srv/site/x.png"},
        {"/srv/site/page.html", "img/../css/a.css", "/srv/site/css/a.css"},
        {"/srv/page.html", "../../../x.png", "/x.png"},  // no step above the root
        {"page.html", "x.png", "x.png"},
        {"", "x.png", ""},
        {"/a/page.html", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombineRelativePath(QString::fromUtf8(c.base), QString::fromUtf8(c.rel)), QString::fromUtf8(c.out))
            << c.base << " + " << c.rel;
    EXPECT_EQ(QDir::currentPath(), cwd);

    const QString remote = QStringLiteral("/home/u/norvane/RemoteFilesTemp");
    // 1 means a path below the given folder, 2 the user@host:/path form, 0 neither. "/home/a:b@c"
    // holds both signs but in the wrong order, so it stays 0.
    EXPECT_EQ(IsRemoteCopy(remote + QStringLiteral("/user@host/a.html"), remote), 1);
    EXPECT_EQ(IsRemoteCopy(QStringLiteral("user@host:/var/www"), remote), 2);
    EXPECT_EQ(IsRemoteCopy(QStringLiteral("/home/a:b@c"), remote), 0);
    EXPECT_EQ(IsRemoteCopy(QStringLiteral("/home/a"), remote), 0);
    EXPECT_EQ(IsRemoteCopy(QStringLiteral("/tmp/remote/u@h/x"), QStringLiteral("/tmp/remote")), 1);

    // An empty path stays empty; a separator added here would turn it into the root.
    EXPECT_EQ(AddPathSeparator(QString()), QString());
    EXPECT_EQ(AddPathSeparator(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    EXPECT_EQ(AddPathSeparator(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
    // A closing backslash is replaced by the slash, not followed by one, and the inner backslash
    // is kept.
    EXPECT_EQ(AddPathSeparator(QStringLiteral("C:\\a\\")), QStringLiteral("C:\\a/"));
}
