/*
 * Exercises the help address book, whose text form is rows under [CATEGORY] headings, a leading |
 * marking the default entry. The tests fill a book with parse, change it through keepList, and
 * compare what lines and listOf give back. Those that save work in a temporary folder, so the page
 * files to be removed exist only there.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "preview/help/HelpAddressBook.h"
#include "utils/IniFile.h"

namespace {
const QStringList kBook = {"[OTHERS]", "|file:///help/index.html", "https://example.org/css", "[HEAD]", "HEAD 1"};
}

TEST(webhelp_book, RoundTripKeepsCategoriesDefaultsAndSavedPages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Data/webhelp.ini");
    HelpAddressBook book;
    book.parse(kBook);
    ASSERT_TRUE(book.save(path, dir.filePath("WebHelp")));
    const QByteArray bytes = readFileBytes(path);
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    HelpAddressBook again;
    ASSERT_TRUE(again.load(path));
    EXPECT_EQ(again.lines(), kBook);

    // The lower-case name must find [OTHERS]: categories match without regard to case.
    const HelpAddressBook::List others = again.listOf("others");
    EXPECT_EQ(others.entries, QStringList({"file:///help/index.html", "https://example.org/css"}));
    EXPECT_EQ(others.defaultIndex, 0);
    EXPECT_EQ(again.listOf("HEAD").entries, QStringList({"HEAD 1"}));
    EXPECT_TRUE(again.listOf("BODY").entries.isEmpty());
}

TEST(webhelp_book, TwoBlocksOfOneCategoryReadAsOne)
{
    HelpAddressBook book;
    book.parse({"[HEAD]", "a", "[OTHERS]", "b", "[HEAD]", "|c"});
    const HelpAddressBook::List head = book.listOf("HEAD");
    EXPECT_EQ(head.entries, QStringList({"a", "c"}));
    // The index counts within the joined list, so "c", first in its own block, becomes 1 after
    // "a".
    EXPECT_EQ(head.defaultIndex, 1);
    EXPECT_EQ(book.lines(), QStringList({"[OTHERS]", "b", "[HEAD]", "a", "|c"}));
}

TEST(webhelp_book, KeptListAddsRemovesAndMakesTheShownPageDefault)
{
    HelpAddressBook book;
    book.parse(kBook);
    // The given list replaces the old one, so index.html goes. The default matches despite the
    // capitals in its host, and the row keeps the list's spelling.
    book.keepList("OTHERS", {"https://example.org/css", "https://example.org/new"}, "https://EXAMPLE.org/new");
    EXPECT_EQ(book.lines(), QStringList({"[OTHERS]", "https://example.org/css", "|https://example.org/new", "[HEAD]", "HEAD 1"}));
    // A category the book did not know gets its rows.
    book.keepList("body", {"x"}, "x");
    EXPECT_EQ(book.listOf("BODY").entries, QStringList({"x"}));
}

TEST(webhelp_book, RemovedSavedPageLosesItsFileButNothingOutsideTheFolder)
{
    QTemporaryDir dir;
    const QString pages = dir.filePath("WebHelp");
    QDir().mkpath(pages);
    const QString saved = writeFileBytes(pages + "/HEAD_1.htm", "<p>saved</p>");
    const QString outside = writeFileBytes(dir.filePath("victim.htm"), "keep me");
    HelpAddressBook book;
    book.parse({"[HEAD]", "HEAD 1", "../victim x", "[OTHERS]", "a"});
    // keepList is told no folder, so HEAD_1.htm can go only once save receives it.
    book.keepList("HEAD", {}, QString());
    ASSERT_TRUE(book.save(dir.filePath("Data/webhelp.ini"), pages));
    EXPECT_FALSE(QFile::exists(saved));
    EXPECT_TRUE(QFile::exists(outside));
    // A category left without entries loses its heading too.
    EXPECT_EQ(book.lines(), QStringList({"[OTHERS]", "a"}));
    EXPECT_TRUE(HelpAddressBook::savedPagePath(pages, "../victim x").isEmpty());
    EXPECT_TRUE(HelpAddressBook::savedPagePath(pages, "a/b c").isEmpty());
}

TEST(webhelp_book, AddressesDifferingOnlyBySchemeWwwAndSlashAreTheSame)
{
    EXPECT_TRUE(HelpAddressBook::sameAddress("http://www.example.org/", "example.org"));
    EXPECT_TRUE(HelpAddressBook::sameAddress("www.example.org/a", "http://example.org/a/"));
    // Only http equals a missing scheme; https stays a different address.
    EXPECT_FALSE(HelpAddressBook::sameAddress("https://example.org", "example.org"));
    EXPECT_FALSE(HelpAddressBook::sameAddress("example.org/a", "example.org/b"));
}
