// The highlighter chooser's list and its definition-file copies.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "editor/highlight/HighlighterList.h"

TEST(HighlighterChooserTest, InvertedColoursOnlyForIntegerValuesOfTheTwoKeys)
{
    // Inversion is 16777215 minus the value, so 255 becomes 16776960. A name such as clRed is no
    // integer and stays, and the key must match as a whole: XForeColor is left alone when
    // ForeColor is asked for.
    const struct
    {
        const char* line;
        const char* key;
        const char* out;
    } cases[] = {
        {"BackgroundColor=16777215", "BackgroundColor", "BackgroundColor=0"},
        {"ForeColor=0", "ForeColor", "ForeColor=16777215"},
        {"ForeColor=255", "ForeColor", "ForeColor=16776960"},
        {"ForeColor=clRed", "ForeColor", "ForeColor=clRed"},
        {"XForeColor=0", "ForeColor", "XForeColor=0"},
        {"BackgroundColor=0", "ForeColor", "BackgroundColor=0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(invertIniColourValue(QString::fromLatin1(c.line), QString::fromLatin1(c.key)), QString::fromLatin1(c.out)) << c.line;

    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("a.ini"));
    // The CRLF line ends and the Style line are there to show that the copy changes the two colour
    // values and no other byte.
    writeFileBytes(src, "[Basic]\r\nFileTypes=htm|html\r\n[Tag]\r\nBackgroundColor=16777215\r\nForeColor=0\r\nStyle=bold\r\n");
    ASSERT_TRUE(copyHighlighterFile(src, dir.filePath(QStringLiteral("b.ini")), true));
    EXPECT_EQ(readFileBytes(dir.filePath(QStringLiteral("b.ini"))),
              QByteArray("[Basic]\r\nFileTypes=htm|html\r\n[Tag]\r\nBackgroundColor=0\r\nForeColor=16777215\r\nStyle=bold\r\n"));
    // An existing target is never overwritten.
    EXPECT_FALSE(copyHighlighterFile(src, dir.filePath(QStringLiteral("b.ini")), false));
}

TEST(HighlighterChooserTest, ListFilterByTypeSubstringAndLineOfADocumentCode)
{
    QTemporaryDir dir;
    writeFileBytes(dir.filePath(QStringLiteral("html.ini")), "[Basic]\nFileTypes=html|htm\n");
    writeFileBytes(dir.filePath(QStringLiteral("php.ini")), "[Basic]\nFileTypes=php\n");
    writeFileBytes(dir.filePath(QStringLiteral("ssi.ini")), "[Basic]\nFileTypes=shtml\n");
    const QStringList builtin{QStringLiteral("HTML"), QStringLiteral("CSS"), QStringLiteral("PHP"), QStringLiteral("XML")};

    // With filtering off, the built-in names come first in angle brackets, then the file names.
    const HighlighterList all = Highlighters::build(builtin, dir.path(), false, QString());
    EXPECT_EQ(all.lines,
              (QStringList{QStringLiteral("<HTML>"), QStringLiteral("<CSS>"), QStringLiteral("<PHP>"), QStringLiteral("<XML>"),
                           QStringLiteral("html.ini"), QStringLiteral("php.ini"), QStringLiteral("ssi.ini")}));
    // An entry holds the file name and then its types, each followed by a bar.
    EXPECT_EQ(all.entries.first(), QStringLiteral("html.ini|html|htm|"));

    const HighlighterList htm = Highlighters::build(builtin, dir.path(), true, QStringLiteral("HTM"));
    // The four built-in lines are still there and are skipped by mid(4). "HTM" is compared without
    // case as a substring, so it also finds the "shtml" of ssi.ini.
    EXPECT_EQ(htm.lines.mid(4), (QStringList{QStringLiteral("html.ini"), QStringLiteral("ssi.ini")}));

    // A number is taken as the row, a file name is looked up (php.ini is row 5, after four
    // built-in lines and html.ini), and a code that matches nothing gives row 0.
    EXPECT_EQ(Highlighters::lineForCode(all.lines, QStringLiteral("3")), 3);
    EXPECT_EQ(Highlighters::lineForCode(all.lines, QStringLiteral("x")), 0);
    EXPECT_EQ(Highlighters::lineForCode(all.lines, QStringLiteral("php.ini")), 5);
    EXPECT_EQ(Highlighters::lineForCode(all.lines, QStringLiteral("gone.ini")), 0);
    // The file name is dropped; with no types left the mask is empty rather than a bare "*.".
    EXPECT_EQ(Highlighters::fileTypesMask(QStringLiteral("a.ini|htm|html|")), QStringLiteral("*.htm;*.html"));
    EXPECT_EQ(Highlighters::fileTypesMask(QStringLiteral("a.ini||")), QString());
}
