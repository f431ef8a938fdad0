/*
 * Checks reading attributes out of the text of a tag. One function gives the bare value, one the
 * place of the whole attribute, and one a link target with dead links dropped and the base folder
 * put in front. Most cases are tables of tag, name and expected text.
 */
#include <gtest/gtest.h>

#include "utils/TagAttributes.h"

namespace {

struct ValueCase
{
    const char* text;
    const char* name;
    const char* expected;
};

TEST(TagAttributesTest, ReadsValuesInEveryQuotingAndCase)
{
    // A closing angle bracket ends the value even inside quotes, so 'a>b.htm' gives a, and line
    // breaks within a value vanish. A missing attribute, an empty value and a cut-off tag all give
    // an empty string; a caller that must know whether the attribute is there needs find.
    const ValueCase cases[] = {
        {"<a class='x' HREF = 'pages/a.htm'>", "href", "pages/a.htm"},
        {"<img src=pic.png alt='x'>", "src", "pic.png"},
        {"<img alt=\"x\" src=\"b c.png\">", "SRC", "b c.png"},
        {"<a href='a>b.htm'>", "href", "a"},
        {"<hr width=50% height=3>", "width", "50%"},
        {"<a\r\nhref=\r\n'x\r\ny.htm'>", "href", "xy.htm"},
        {"<a href=>", "href", ""},
        {"<a href", "href", ""},
        {"<a title='x'>", "href", ""},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(tagAttributes::value(QString::fromUtf8(c.text), QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.text;
}

// Names match whole: a longer name holding the wanted one, or a name inside a quoted value,
// is not the attribute.
TEST(TagAttributesTest, MatchesWholeNamesOnly)
{
    // In the first three rows a look-alike stands before the real attribute, so the search must go
    // on past it. The last row is no tag at all: a content type line can be read the same way.
    const ValueCase cases[] = {
        {"<font fontsize=3 size=2>", "size", "2"},
        {"<img data-src='a.png' src='b.png'>", "src", "b.png"},
        {"<img alt='src=x.png' src=b.png>", "src", "b.png"},
        {"<td valign=top align=left>", "align", "left"},
        {"<td valign=top>", " align", ""},
        {"text/html; charset=utf-8", "charset", "utf-8"},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(tagAttributes::value(QString::fromUtf8(c.text), QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(TagAttributesTest, FindCoversTheAttributeAsItStands)
{
    const QString tag = QStringLiteral("<font face = 'Arial' class=x size=2>");
    const tagAttributes::Attribute face = tagAttributes::find(tag, QStringLiteral("face"));
    // The span runs from the name to the closing quote, blanks around the equals sign included, so
    // a caller can cut out or replace the attribute whole.
    EXPECT_EQ(tag.mid(face.start, face.length), QStringLiteral("face = 'Arial'"));
    EXPECT_EQ(face.quote, QLatin1Char('\''));
    const tagAttributes::Attribute size = tagAttributes::find(tag, QStringLiteral("size"));
    EXPECT_EQ(tag.mid(size.start, size.length), QStringLiteral("size=2"));
    EXPECT_FALSE(tagAttributes::find(tag, QStringLiteral("color")).found());
}

TEST(TagAttributesTest, LinkValuesDropDeadLinksAndTakeTheBase)
{
    const tagAttributes::LinkBase base{QStringLiteral("/srv/site"), QStringLiteral("http:// https:// ftp://")};
    // A base is given, yet the result is empty: dead links have to be dropped before the folder is
    // added, or "#top" would become a path under /srv/site.
    const ValueCase dead[] = {
        {"<a href='mailto:x@y.hu'>", "href", ""},
        {"<a href='#top'>", "href", ""},
        {"<a href='JavaScript:go()'>", "href", ""},
        {"<img src='javascript:x'>", "src", ""},
    };
    for (const ValueCase& c : dead)
        EXPECT_EQ(tagAttributes::linkValue(QString::fromUtf8(c.text), QString::fromUtf8(c.name), base), QString()) << c.text;
    const auto link = [&](const char* tag, const tagAttributes::LinkBase& b) {
        return tagAttributes::linkValue(QString::fromUtf8(tag), QStringLiteral("href"), b);
    };
    EXPECT_EQ(link("<a href='a.htm'>", {}), QStringLiteral("a.htm"));
    EXPECT_EQ(link("<a href='a.htm'>", base), QStringLiteral("/srv/site/a.htm"));
    // The leading slash is not doubled when the folder is put in front.
    EXPECT_EQ(link("<a href='/a.htm'>", base), QStringLiteral("/srv/site/a.htm"));
    EXPECT_EQ(link("<a href='http://x.hu/a.htm'>", base), QStringLiteral("http://x.hu/a.htm"));
    // A drive letter marks a complete path although it is not in the prefix list.
    EXPECT_EQ(link("<a href='c:/a.htm'>", base), QStringLiteral("c:/a.htm"));
    // A mail address given under another name is not a link target to drop.
    EXPECT_EQ(tagAttributes::linkValue(QStringLiteral("<x data='mailto:a'>"), QStringLiteral("data")), QStringLiteral("mailto:a"));
}

} // namespace
