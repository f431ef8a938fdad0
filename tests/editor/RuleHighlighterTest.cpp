/*
 * Checks the rule-driven highlighter by scanning single lines and comparing the tokens, written as
 * a number, a colon and the text. Rules are added in code instead of being read from a definition
 * file. Where a range runs over several lines, the test keeps the state itself and passes it to
 * the next scan, so what is open must be known from that value alone. The remaining tests cover
 * keyword groups, ranges that end with their line, and the lookup of click actions.
 */
#include <gtest/gtest.h>

#include "HighlighterTestSupport.h"
#include "editor/highlight/IniHighlighter.h"

namespace {

// Builds the set from a space, the characters 0 to 10 and 13, and the default symbol characters.
// Tab and line feed are among the first eleven; 11 and 12 are left out.
QString fileDelimiters()
{
    QString d = QStringLiteral(" ");
    for (int c = 0; c <= 10; ++c)
        d += QChar(c);
    return d + QChar(13) + IniHighlighter::defaultCustomIdentChars();
}

} // namespace

TEST(RuleHighlighter, NumbersAndIdentifiersUnderBothDelimiterSets)
{
    // One highlighter keeps its initial delimiters and the other gets the larger set. The dot
    // separates only in the latter, so "3.14" is one token in the first and three in the second.
    RuleHighlighter fresh;
    RuleHighlighter file;
    file.setDelimiters(fileDelimiters());
    struct Case
    {
        const RuleHighlighter* syn;
        QString line;
        QStringList tokens;
    };
    // A digit followed by a letter makes the whole word an identifier, accented letters stay
    // inside a word, and neighbouring blanks and tabs join into one token.
    const Case cases[] = {
        {&file, QStringLiteral("3d"), {QStringLiteral("1:3d")}},
        {&file, QStringLiteral("3.14"), {QStringLiteral("4:3"), QStringLiteral("9:."), QStringLiteral("4:14")}},
        {&fresh, QStringLiteral("3.14"), {QStringLiteral("1:3.14")}},
        {&file,
         QStringLiteral("a_b+\u00e1rv\u00edz"),
         {QStringLiteral("1:a_b"), QStringLiteral("9:+"), QStringLiteral("1:\u00e1rv\u00edz")}},
        {&file, QStringLiteral("x  \ty"), {QStringLiteral("1:x"), QStringLiteral("6:  \t"), QStringLiteral("1:y")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokensOf(*c.syn, c.line), c.tokens) << c.line.toStdString();
}

TEST(RuleHighlighter, StringsFollowTheQuoteChoice)
{
    RuleHighlighter syn;
    syn.setDelimiters(fileDelimiters());
    syn.setStringDelim(StringDelim::SingleQuote);
    // A tripled quote opens; the string ends at the next single quote.
    EXPECT_EQ(tokensOf(syn, QStringLiteral("'''abc'''")), (QStringList{QStringLiteral("7:'''abc'"), QStringLiteral("7:''")}));
    // While only the single quote opens strings, double quotes are symbols and the text between
    // them is an ordinary word.
    EXPECT_EQ(tokensOf(syn, QStringLiteral("\"x\"")), (QStringList{QStringLiteral("9:\""), QStringLiteral("1:x"), QStringLiteral("9:\"")}));
    syn.setStringDelim(StringDelim::SingleAndDoubleQuote);
    // A string without its closing quote runs to the end of the line.
    EXPECT_EQ(tokensOf(syn, QStringLiteral("\"open")), (QStringList{QStringLiteral("7:\"open")}));
}

TEST(RuleHighlighter, MultiRangeRunsOverLinesAndEndsAtItsMarker)
{
    RuleHighlighter syn;
    syn.setDelimiters(fileDelimiters());
    syn.addRangeMulti(QStringLiteral("R0"), QStringLiteral("Comment"), QStringLiteral("<!--"), QStringLiteral("-->"), NoColor, 0x808080, 0,
                      false, false);
    int state = 0;
    // The start marker is a token of its own, separate from the text after it, and the line feed
    // stays outside the comment token.
    EXPECT_EQ(tokensOf(syn, QStringLiteral("a <!-- b\n"), &state),
              (QStringList{QStringLiteral("1:a"), QStringLiteral("6: "), QStringLiteral("12:<!--"), QStringLiteral("12: b"),
                           QStringLiteral("6:\n")}));
    // The range number is 5 after a line that leaves a range open and 4 once it is closed; the
    // tests below rely on the same two values.
    EXPECT_EQ(RuleHighlighter::range(state), 5);
    EXPECT_EQ(tokensOf(syn, QStringLiteral("still\n"), &state), (QStringList{QStringLiteral("12:still"), QStringLiteral("6:\n")}));
    // On the closing line the text and the end marker form one token, and normal scanning resumes
    // right after it.
    EXPECT_EQ(tokensOf(syn, QStringLiteral("x --> y"), &state),
              (QStringList{QStringLiteral("12:x -->"), QStringLiteral("6: "), QStringLiteral("1:y")}));
    EXPECT_EQ(RuleHighlighter::range(state), 4);
}

TEST(RuleHighlighter, InterleavedMultiRangesKeepTheirOwnEndMarkers)
{
    RuleHighlighter syn;
    syn.addRangeMulti(QStringLiteral("R0"), QStringLiteral("A"), QStringLiteral("/*"), QStringLiteral("*/"), NoColor, 1, 0, true, false);
    syn.addRangeMulti(QStringLiteral("R1"), QStringLiteral("B"), QStringLiteral("{{"), QStringLiteral("}}"), NoColor, 2, 0, true, false);
    // Two separate states stand for two places in a text. Scanning the second must not change what
    // the first one means.
    int a = 0, b = 0;
    tokensOf(syn, QStringLiteral("/* open"), &a);
    tokensOf(syn, QStringLiteral("{{ open"), &b);
    // Repainting a line inside A after B was scanned: B's marker does not close A.
    int again = a;
    tokensOf(syn, QStringLiteral("x }} y"), &again);
    EXPECT_EQ(RuleHighlighter::range(again), 5);
    tokensOf(syn, QStringLiteral("x */ y"), &again);
    EXPECT_EQ(RuleHighlighter::range(again), 4);
}

// The line state used to pack the marker's number into 10 bits: the 1,025th start marker of a
// range opened a range that the next line no longer knew, so it never closed (or closed early).
TEST(RuleHighlighter, RangeWithMoreThan1024StartMarkersKeepsItsOwnEnd)
{
    // Makes 1,100 pairs, from "<0{" with "}0>" up to "<1099{" with "}1099>".
    QStringList starts, ends;
    for (int i = 0; i < 1100; ++i) {
        starts << QStringLiteral("<%1{").arg(i);
        ends << QStringLiteral("}%1>").arg(i);
    }
    RuleHighlighter syn;
    syn.addRangeMulti(QStringLiteral("R0"), QStringLiteral("Many"), starts.join(QLatin1Char(' ')), ends.join(QLatin1Char(' ')), NoColor, 1,
                      0, true, false);
    syn.addRangeMulti(QStringLiteral("R1"), QStringLiteral("Next"), QStringLiteral("{{"), QStringLiteral("}}"), NoColor, 2, 0, true, false);
    // Numbering starts at 0, so 1023 is the 1,024th marker and 1024 the 1,025th. The values lie on
    // both sides of that edge, and 1099 is the last one.
    for (const int marker : {1023, 1024, 1050, 1099}) {
        int state = 0;
        tokensOf(syn, QStringLiteral("a <%1{ open\n").arg(marker), &state);
        EXPECT_EQ(RuleHighlighter::range(state), 5) << marker;
        // Offers two wrong ends: the other range's "}}" and that of the neighbouring marker. For
        // marker 1024 the line is "}}  }1023> still", and the range must stay open.
        const QString inside = tokensOf(syn, QStringLiteral("}}  }%1> still\n").arg(marker - 1), &state).join(QLatin1Char('|'));
        EXPECT_EQ(RuleHighlighter::range(state), 5) << marker << " " << inside.toStdString();
        // The first token has to reach exactly through the marker's own end, "x }1024>" for 1024.
        EXPECT_EQ(tokensOf(syn, QStringLiteral("x }%1> y").arg(marker), &state).first(), QStringLiteral("12:x }%1>").arg(marker));
        EXPECT_EQ(RuleHighlighter::range(state), 4) << marker;
    }
    // The range after the big one keeps its own state too.
    int state = 0;
    tokensOf(syn, QStringLiteral("{{ open\n"), &state);
    // The last end marker of the big range must not close the small one that was added after it.
    tokensOf(syn, QStringLiteral("}1099>\n"), &state);
    EXPECT_EQ(RuleHighlighter::range(state), 5);
    tokensOf(syn, QStringLiteral("}}"), &state);
    EXPECT_EQ(RuleHighlighter::range(state), 4);
}

TEST(RuleHighlighter, MarkersPairInWrittenOrder)
{
    RuleHighlighter syn;
    // Start and end markers are paired by their place in the two lists: the first start goes with
    // the first end, whatever their spelling.
    syn.addRangeMulti(QStringLiteral("R0"), QStringLiteral("Blocks"), QStringLiteral("zz{ aa{"), QStringLiteral("}zz }aa"), NoColor, 1, 0,
                      true, false);
    int state = 0;
    tokensOf(syn, QStringLiteral("zz{ text"), &state);
    tokensOf(syn, QStringLiteral("}aa"), &state);
    EXPECT_EQ(RuleHighlighter::range(state), 5); // "}aa" belongs to "aa{"
    tokensOf(syn, QStringLiteral("}zz"), &state);
    EXPECT_EQ(RuleHighlighter::range(state), 4);

    // Two starts with one (repeated) end never match.
    RuleHighlighter uneven;
    uneven.addRangeMulti(QStringLiteral("R0"), QStringLiteral("U"), QStringLiteral("<% <?"), QStringLiteral("%> %>"), NoColor, 1, 0, true,
                         false);
    // The range is marked invalid, so its start marker is read as ordinary text and opens nothing.
    EXPECT_FALSE(uneven.multiRanges().first().valid());
    EXPECT_EQ(tokensOf(uneven, QStringLiteral("<%")), (QStringList{QStringLiteral("1:<%")}));
}

TEST(RuleHighlighter, RangeLinesAndKeywordGroups)
{
    RuleHighlighter syn;
    syn.setDelimiters(fileDelimiters());
    syn.addRangeLine(QStringLiteral("R0"), QStringLiteral("Hash"), QStringLiteral("#"), NoColor, 1, true, 0, false, QString(), false);
    // The range covers the rest of the line but leaves the line feed as a separate token.
    EXPECT_EQ(tokensOf(syn, QStringLiteral("# note\n")), (QStringList{QStringLiteral("11:# note"), QStringLiteral("6:\n")}));
    // After a space the same "#" is only a symbol, because this range starts at the beginning of a
    // line only. Token 0 is the space, so the symbol is token 1.
    EXPECT_EQ(tokensOf(syn, QStringLiteral(" #x")).at(1), QStringLiteral("9:#"));

    syn.addRangeLine(QStringLiteral("R1"), QStringLiteral("Tag"), QStringLiteral("@"), NoColor, 2, false, 0, false, QStringLiteral("<>"),
                     false);
    // The characters "<>" end this range early: the token stops before "<" and does not include
    // it.
    EXPECT_EQ(tokensOf(syn, QStringLiteral("@ab<c")).first(), QStringLiteral("11:@ab"));

    // The first group ignores case and the second wants the exact spelling, which decides the
    // lookups below.
    syn.addKeywordGroup(QStringLiteral("K0"), QStringLiteral("Ignore"), NoColor, 3, 0, false, false);
    syn.addKeyword(QStringLiteral("K0"), QStringLiteral("select"));
    syn.addKeywordGroup(QStringLiteral("K1"), QStringLiteral("Exact"), NoColor, 4, 0, true, false);
    syn.addKeyword(QStringLiteral("K1"), QStringLiteral("Null"));
    syn.addKeyword(QStringLiteral("K1"), QStringLiteral("NULL"));   // same word under case: kept once
    syn.addKeyword(QStringLiteral("K1"), QStringLiteral("select")); // also in K0, which comes first
    EXPECT_EQ(syn.findGroupOfWord(QStringLiteral("SeLeCt")), 0);
    EXPECT_EQ(syn.findGroupOfWord(QStringLiteral("select")), 0);
    // Of "Null" and "NULL" the one added first is kept, and the exact group then finds no other
    // spelling; -1 means no group.
    EXPECT_EQ(syn.findGroupOfWord(QStringLiteral("Null")), 1);
    EXPECT_EQ(syn.findGroupOfWord(QStringLiteral("NULL")), -1);
    EXPECT_EQ(syn.findGroupOfWord(QStringLiteral("null")), -1);
    EXPECT_EQ(tokensOf(syn, QStringLiteral("SELECT")).first(), QStringLiteral("10:SELECT"));
}

TEST(RuleHighlighter, ClickActionsAreFoundByColour)
{
    RuleHighlighter syn;
    syn.addKeywordGroup(QStringLiteral("K0"), QStringLiteral("G"), NoColor, 0x00FF00, 0, false, false, QStringLiteral("group"));
    // The range has the same colour as the keyword group added before it. The lookup must still
    // arrive at the range's action and type.
    syn.addRangeLine(QStringLiteral("R0"), QStringLiteral("L"), QStringLiteral("http://"), NoColor, 0x00FF00, false, 0, false,
                     QStringLiteral(" "), false, QStringLiteral("nrv_openwebbrowser"), false, QStringLiteral("url"));
    QString type;
    EXPECT_EQ(syn.findClickAction(0x00FF00, &type), QStringLiteral("nrv_openwebbrowser"));
    EXPECT_EQ(type, QStringLiteral("url"));
    // An unknown colour gives an empty action, and the type pointer may be left out.
    EXPECT_TRUE(syn.findClickAction(0x123456).isEmpty());
}
