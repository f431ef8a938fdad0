// The search for earlier documents: the pause before a rebuild, the hits and their shortcuts.
#include <gtest/gtest.h>

#include "documents/reopen/ReopenSearch.h"

TEST(ReopenSearch, TheListIsRebuiltThreeTicksAfterTheLastChangeOfTwoOrMoreCharacters)
{
    // The callback tells whether a file exists; this test is only about the pause, so it says yes
    // to everything.
    ReopenSearch search([](const QString&) { return true; });
    // One character is too short to search for: no pause starts, and the tick after it reports
    // nothing.
    EXPECT_FALSE(search.textChanged(QStringLiteral("a")));
    EXPECT_FALSE(search.tick());
    EXPECT_TRUE(search.textChanged(QStringLiteral("ab")));
    EXPECT_FALSE(search.tick());
    EXPECT_FALSE(search.tick());
    EXPECT_TRUE(search.textChanged(QStringLiteral("abc"))); // typing on starts the pause again
    EXPECT_FALSE(search.tick());
    EXPECT_FALSE(search.tick());
    // Two ticks had passed for "ab", but only those after "abc" count, so the third of these is
    // the one that asks for the rebuild.
    EXPECT_TRUE(search.tick());
    EXPECT_FALSE(search.waiting());
    // The rebuild is reported once; further ticks stay quiet until the text changes again.
    EXPECT_FALSE(search.tick());
}

TEST(ReopenSearch, HitsIgnoreCaseMatchAnywhereAndCarryShortcuts)
{
    const QStringList gone{QStringLiteral("/w/Gone.html")};
    ReopenSearch search([&](const QString& f) { return !gone.contains(f); });
    QStringList history;
    // The history runs from site10 down to site00, while the hits are expected in rising order, so
    // the order of the history does not carry over.
    for (int i = 10; i >= 0; --i)
        history << QStringLiteral("/web/site%1/INDEX.html").arg(i, 2, 10, QLatin1Char('0'));
    // site00 is listed twice on purpose: 12 matching entries must give 11 hits.
    history << QStringLiteral("/w/Gone.html") << QStringLiteral("/web/site00/INDEX.html") << QStringLiteral("/x/other.txt")
            << QStringLiteral("/x/a|b.html");

    const QStringList hits = search.hits(history, QStringLiteral("index.HT"), true);
    ASSERT_EQ(hits.size(), 11); // each file once
    EXPECT_EQ(hits.first(), QStringLiteral("[Ctrl+1]|/web/site00/INDEX.html"));
    EXPECT_EQ(hits.at(8), QStringLiteral("[Ctrl+9]|/web/site08/INDEX.html"));
    // There are shortcuts for the digits 1 to 9 only, so the tenth hit is the bare file name.
    EXPECT_EQ(hits.at(9), QStringLiteral("/web/site09/INDEX.html"));

    // A deleted file shows only when the box is unticked; a name with "|" keeps no prefix.
    EXPECT_TRUE(search.hits(history, QStringLiteral("gone"), true).isEmpty());
    EXPECT_EQ(search.hits(history, QStringLiteral("gone"), false), QStringList{QStringLiteral("[Ctrl+1]|/w/Gone.html")});
    EXPECT_EQ(search.hits(history, QStringLiteral("a|b"), true), QStringList{QStringLiteral("/x/a|b.html")});

    EXPECT_EQ(ReopenSearch::fileOfLine(QStringLiteral("[Ctrl+2]|/w/a.html")), QStringLiteral("/w/a.html"));
    EXPECT_EQ(ReopenSearch::fileOfLine(QStringLiteral("/w/a.html")), QStringLiteral("/w/a.html"));
    // The bar here belongs to the file name. Only a line that begins with a shortcut is cut at its
    // bar.
    EXPECT_EQ(ReopenSearch::fileOfLine(QStringLiteral("/x/a|b.html")), QStringLiteral("/x/a|b.html"));
    QStringList earlier{QStringLiteral("old")};
    ReopenSearch::remember(earlier, QStringLiteral("new"));
    ReopenSearch::remember(earlier, QStringLiteral("old"));
    // Remembering "old" again adds no second entry.
    EXPECT_EQ(earlier, QStringList({QStringLiteral("new"), QStringLiteral("old")}));
}
