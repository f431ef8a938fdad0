/*
 * Checks fixed lookup tables and the rules that read them: rows by number, the character set list,
 * file kinds and language files by extension, and the web address around a text position. The
 * expected values pin row numbers, row counts and order, so moving or adding a row shows up here.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QStringList>

#include "utils/ReferenceTables.h"

TEST(ReferenceTables, Rows)
{
    // Numbers 5 and 52 give an empty string, and row 47 below holds a Hungarian phrase, so a
    // caller cannot take every number for an address.
    EXPECT_EQ(referenceUrlAt(5), QString());
    EXPECT_EQ(referenceUrlAt(52), QString());
    EXPECT_EQ(referenceUrlAt(30), programHomePage());
    EXPECT_TRUE(referenceUrlAt(10).endsWith(QStringLiteral("css-validator/#validate_by_input")));
    EXPECT_EQ(referenceUrlAt(47), QStringLiteral("üressé vált"));
    EXPECT_EQ(referenceUrlAt(13).split(u'|').size(), 9);
    EXPECT_EQ(referenceUrlAt(40).count(QStringLiteral("%s")), 3);
    EXPECT_TRUE(referenceUrlAt(11, true).endsWith(QStringLiteral("modules/tinymce/index_black.html")));
    EXPECT_TRUE(referenceUrlAt(11, false).endsWith(QStringLiteral("modules/tinymce")));
    EXPECT_EQ(referenceUrlAt(49).split(QStringLiteral("\r\n")).size(), 5);

    // Twenty rows each end in CR LF, so the split leaves an empty twenty-first piece.
    const QStringList charsets = charsetList().split(QStringLiteral("\r\n"));
    // Must be an ASSERT: the indexes below would read past the end of a shorter list.
    ASSERT_EQ(charsets.size(), 21);
    EXPECT_TRUE(charsets.last().isEmpty());
    EXPECT_EQ(charsets[0], QStringLiteral("utf-8        <Universal (UTF-8)>"));
    EXPECT_EQ(charsets[15], QStringLiteral("windows-1250 <Central European >"));
    EXPECT_EQ(charsets[19], QStringLiteral("windows-1254 <Turkish>"));
}

TEST(ReferenceTables, KindsByExtension)
{
    struct Case
    {
        const char* name;
        int kind;
        // Kinds 0, 2, 7 and 8 share the letter t, so a letter cannot be turned back into a kind.
        const char* letter;
    };
    const Case cases[] = {
        {"a.JPG", 2, "t"},     {"archive.tar.gz", 0, "t"},       {".htaccess", 0, "t"}, {"name.", 0, "t"},
        {"", 0, "t"},          {"index.html", 1, "h"},           {"x.js", 3, "j"},      {"page.phtml", 4, "p"},
        {"style.css", 5, "c"}, {"style.less", 0, "t"},           {"a.xml", 6, "x"},     {"A.java", 7, "t"},
        {"t.tbl", 8, "t"},     {"/srv/www.site/README", 0, "t"}, // a dot in a folder is no extension
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileKindOf(QString::fromUtf8(c.name)), c.kind) << c.name;
        EXPECT_EQ(fileKindLetter(QString::fromUtf8(c.name)), QString::fromUtf8(c.letter)) << c.name;
    }
}

TEST(ReferenceTables, LanguageFiles)
{
    struct Case
    {
        const char* name;
        // Mode 1 depends on the name too: README still gets a table file, while a.txt below gets
        // the whole filter list.
        int mode;
        const char* file;
    };
    const Case cases[] = {
        {"notes.txt", 0, "Text files.ini"},
        {"x.sh", 0, "Bourne & Korn Shell.ini"}, // the last match wins
        {"README", 1, "Text files.ini"},
        {"a.ini", 0, "Ini.ini"},
        {"a.mac", 0, "Ansys.ini"},
        {"a.inc", 0, "Pascal (Turbo).ini"},
        {"a.HTM", 0, "HTML(JScript+VBScript+ASP).ini"},
        {"a.sqc", 0, "People Soft SQR.ini"},
        {"a.s", 0, "Assembler (x86).ini"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageTableFile(QString::fromUtf8(c.name), c.mode), QString::fromUtf8(c.file)) << c.name;

    const QString filter = languageTableFile(QStringLiteral("a.txt"), 1);
    EXPECT_TRUE(filter.startsWith(QStringLiteral("HTML(JScript+VBScript+ASP) (html htm asp vb mhtml shtml htt)|"
                                                 "*.html; *.htm; *.asp; *.vb; *.mhtml; *.shtml; *.htt|Java script (js)|*.js|")));
    EXPECT_TRUE(filter.endsWith(QStringLiteral("People Soft SQR (sqr sqc)|*.sqr; *.sqc|")));
    // Each entry is a title and its masks, both closed by a bar, so 129 entries make 258 bars.
    EXPECT_EQ(filter.count(u'|'), 2 * 129);
}

TEST(ReferenceTables, WebAddressesInText)
{
    // The prefixes are separated by blanks and compared with case; an empty list recognises no
    // address.
    const QString prefixes = QStringLiteral(" http:// https:// www. ");
    EXPECT_TRUE(hasBrowserPrefix(QStringLiteral("https://x.hu"), prefixes));
    EXPECT_FALSE(hasBrowserPrefix(QStringLiteral("HTTPS://x.hu"), prefixes));
    EXPECT_FALSE(hasBrowserPrefix(QStringLiteral("ftp://x.hu"), prefixes));
    EXPECT_FALSE(hasBrowserPrefix(QStringLiteral("https://x.hu"), QString()));

    const QString text = QStringLiteral("see https://x.hu/a/b.php?q=1&r=2 now");
    const QString url = QStringLiteral("https://x.hu/a/b.php?q=1&r=2");
    // Positions count from 1. "see " takes four places and the address has 28 characters, so each
    // position from 5 to 32 must give the whole address, and 33 is already the blank.
    for (int p = 5; p <= 4 + url.size(); ++p)
        EXPECT_EQ(urlAtPosition(text, p, prefixes), url) << p;
    EXPECT_EQ(urlAtPosition(text, 2, prefixes), QString());              // a plain word
    EXPECT_EQ(urlAtPosition(text, 5 + url.size(), prefixes), QString()); // the blank after it
    EXPECT_EQ(urlAtPosition(text, 0, prefixes), QString());
    // Percent escapes belong to the address.
    const QString escaped = QStringLiteral("https://x.hu/%C3%A1rv%20t.html");
    // Position 8 falls on the p of https, so the search must run from there across the percent
    // signs to the end.
    EXPECT_EQ(urlAtPosition(QStringLiteral("see ") + escaped + QStringLiteral(" now"), 8, prefixes), escaped);
}
