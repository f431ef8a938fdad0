/*
 * Checks search and replace in the editor with the plain and the regular expression engine, and
 * the lookup of highlighting attributes that a search can be limited by. The editor needs an
 * engine before it can search; an optional guide then accepts or refuses matches and answers
 * prompts. Options decide the scope, the direction and whether one match or all are replaced, and
 * the return value counts the matches found or replaced. The last test compares the engine's
 * search over many lines at once with its own search line by line.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <Qsci/qscilexercss.h>

#include "TestLexer.h"
#include "TestSupport.h"
#include "editor/control/DocEditor.h"
#include "editor/control/PlainSearchEngine.h"
#include "editor/control/RegexSearchEngine.h"

namespace {
// A find window's decisions: matches count where `accept` says; prompts take the next answer.
struct Guide : DocEditor::SearchGuide
{
    // Accepts every match unless a test sets its own condition.
    std::function<bool(int, int)> accept = [](int, int) { return true; };
    // Answers are used up in order, one per prompt, so a test must queue at least as many as it
    // expects questions.
    QList<ReplaceAction> answers;
    bool accepts(int line, int column) override { return accept(line, column); }
    ReplaceAction askReplace(const QString&, const QString&, int, int) override { return answers.takeFirst(); }
};
} // namespace

TEST(searchAndReplace, NumberTemplateIsEvaluatedPerMatch)
{
    FakeMessages messages;
    DocEditor ed;
    RegexSearchEngine re;
    ed.setSearchEngine(&re);
    ed.setText(QStringLiteral("a1 b22 c3"));
    // The number template takes the place of the empty replacement: each match goes in for "$NUM$"
    // and the result is written, so 22 becomes 22*2 = 44.
    EXPECT_EQ(ed.searchAndReplace(QStringLiteral("\\d+"), QString(), FindReplaceAll | FindEntireScope, QStringLiteral("$NUM$*2")), 3);
    EXPECT_EQ(ed.text(), QStringLiteral("a2 b44 c6"));
    EXPECT_TRUE(messages.shown.isEmpty());

    // "$num$" in any case; a match that breaks the expression keeps the plain replacement and
    // the evaluator's error shows as a warning.
    ed.setText(QStringLiteral("x5 y7z"));
    // The pattern matches "5" and "7z". The first gives 5-100 = -95; "7z-100" is no valid
    // expression, so that match gets "?" instead. Both count as replaced.
    EXPECT_EQ(
        ed.searchAndReplace(QStringLiteral("\\d\\w?"), QStringLiteral("?"), FindReplaceAll | FindEntireScope, QStringLiteral("$num$-100")),
        2);
    EXPECT_EQ(ed.text(), QStringLiteral("x-95 y?"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].level, 2);
    EXPECT_FALSE(messages.shown[0].text.isEmpty());
}

TEST(searchAndReplace, AttributeFilterLimitsMatchesToCommentTokens)
{
    DocEditor ed;
    TestLexer lexer;
    ed.setLexer(&lexer);
    PlainSearchEngine plain;
    ed.setSearchEngine(&plain);
    ed.setText(QStringLiteral("x /*x*/ x\nx"));
    Guide guide;
    guide.accept = [&](int line, int col) { return ed.attributeAt(line, col).style == TestLexer::Comment; };
    ed.setSearchGuide(&guide);
    EXPECT_EQ(ed.searchAndReplace(QStringLiteral("x"), QStringLiteral("y"), FindReplaceAll | FindEntireScope), 1);
    EXPECT_EQ(ed.text(), QStringLiteral("x /*y*/ x\nx"));
    // Without replacing, the search stops at the first accepted match and selects it.
    ed.setSelStart(0);
    EXPECT_EQ(ed.searchAndReplace(QStringLiteral("y"), QString(), 0), 1);
    EXPECT_EQ(ed.selStart(), 4);
    EXPECT_EQ(ed.selLength(), 1);
    // The lexer was declared after the editor and is destroyed before it, so it is detached first.
    ed.setLexer(nullptr);
}

TEST(searchAndReplace, ScopeOptionsAndCounts)
{
    DocEditor ed;
    PlainSearchEngine plain;
    ed.setSearchEngine(&plain);
    // One editor serves all cases, so each sets its text, caret and selection anew. Positions
    // count UTF-16 units, in which the emoji takes two.
    struct Case
    {
        const char* name;
        QString text;
        int caret; // selStart before the call
        int selLength;
        QString search, replace;
        int options;
        // How many replacements are expected. For whole words it is 2, since "catalog" and "cat_"
        // go on with word characters.
        int count;
        // In the case with the longer replacement each "a" grows by two characters, so the end of
        // the selected scope must move along or the last matches would be missed.
        QString after;
    } cases[] = {
        {"from the caret", "ab ab ab", 3, 0, "ab", "X", FindReplaceAll, 2, "ab X X"},
        {"entire scope", "ab ab ab", 3, 0, "ab", "X", FindReplaceAll | FindEntireScope, 3, "X X X"},
        {"ignores case", "Ab aB", 0, 0, "ab", "x", FindReplaceAll | FindEntireScope, 2, "x x"},
        {"matches case", "Ab ab", 0, 0, "ab", "x", FindReplaceAll | FindEntireScope | FindMatchCase, 1, "Ab x"},
        {"whole words", "cat catalog cat_ cat", 0, 0, "cat", "dog", FindReplaceAll | FindEntireScope | FindWholeWord, 2,
         "dog catalog cat_ dog"},
        {"selection only", "aa aa aa", 2, 3, "aa", "b", FindReplaceAll | FindSelectedOnly, 1, "aa b aa"},
        {"longer replacement keeps the scope end", "a a\na a", 0, 7, "a", "bbb", FindReplaceAll | FindSelectedOnly, 4, "bbb bbb\nbbb bbb"},
        {"one replace only", "q q q", 0, 0, "q", "r", FindReplaceOne | FindEntireScope, 1, "r q q"},
        {"empty search", "abc", 0, 0, "", "r", FindReplaceAll | FindEntireScope, 0, "abc"},
        {"across surrogates", "😀a😀a", 0, 0, "a", "bc", FindReplaceAll | FindEntireScope, 2, "😀bc😀bc"},
    };
    for (const Case& c : cases) {
        ed.setText(c.text);
        // The start is set before the length, because the selection is measured from the caret.
        // With 2 and 3 in "aa aa aa" it covers " aa", so only the middle word changes.
        ed.setSelStart(c.caret);
        ed.setSelLength(c.selLength);
        EXPECT_EQ(ed.searchAndReplace(c.search, c.replace, c.options), c.count) << c.name;
        EXPECT_EQ(ed.text(), c.after) << c.name;
    }
}

TEST(searchAndReplace, BackwardsFindsThePreviousMatchAndPromptCanSkipOrCancel)
{
    DocEditor ed;
    PlainSearchEngine plain;
    ed.setSearchEngine(&plain);
    ed.setText(QStringLiteral("one two one two"));
    // 15 is the end of the text. The first search back selects the "one" at 8, and the second goes
    // on from there to the one at 0.
    ed.setSelStart(15);
    EXPECT_EQ(ed.searchAndReplace(QStringLiteral("one"), QString(), FindBackwards), 1);
    EXPECT_EQ(ed.selStart(), 8);
    EXPECT_EQ(ed.searchAndReplace(QStringLiteral("one"), QString(), FindBackwards), 1);
    EXPECT_EQ(ed.selStart(), 0);

    Guide guide;
    // Three answers are enough for four matches: the first is skipped, the second replaced, and
    // cancelling at the third ends the search before the fourth is asked about. Only the
    // replacement is counted.
    guide.answers = {ReplaceAction::Skip, ReplaceAction::Replace, ReplaceAction::Cancel};
    ed.setSearchGuide(&guide);
    ed.setText(QStringLiteral("a a a a"));
    EXPECT_EQ(ed.searchAndReplace(QStringLiteral("a"), QStringLiteral("b"), FindReplaceAll | FindEntireScope | FindPrompt), 1);
    EXPECT_EQ(ed.text(), QStringLiteral("a b a a"));
}

TEST(searchAndReplace, RegexGroupsAndMissingEngine)
{
    DocEditor ed;
    ed.setText(QStringLiteral("x"));
    // Searching before an engine is set throws, even for a plain word that is in the text.
    EXPECT_THROW(ed.searchAndReplace(QStringLiteral("x"), QString(), 0), std::runtime_error);
    RegexSearchEngine re;
    ed.setSearchEngine(&re);
    ed.setText(QStringLiteral("john smith, ann lee"));
    // The template takes groups as "$2" or "${1}", turns "\t" into a tab and "\$" into a plain
    // dollar sign.
    EXPECT_EQ(ed.searchAndReplace(QStringLiteral("(\\w+) (\\w+)"), QStringLiteral("$2 ${1}\\t\\$"), FindReplaceAll | FindEntireScope), 2);
    EXPECT_EQ(ed.text(), QStringLiteral("smith john\t$, lee ann\t$"));
    // Replacements that break lines keep finding the rest of the line and of the scope.
    ed.setText(QStringLiteral("a;b;c\nd;e"));
    EXPECT_EQ(ed.searchAndReplace(QStringLiteral(";"), QStringLiteral(";\\n"), FindReplaceAll | FindEntireScope), 3);
    EXPECT_EQ(ed.text(), QStringLiteral("a;\nb;\nc\nd;\ne"));
    ed.setText(QStringLiteral("x;y;z\nw;v"));
    ed.setSelStart(0);
    ed.setSelLength(8); // up to "w;" on the second line
    EXPECT_EQ(ed.searchAndReplace(QStringLiteral(";"), QStringLiteral("\\n"), FindReplaceAll | FindSelectedOnly), 3);
    EXPECT_EQ(ed.text(), QStringLiteral("x\ny\nz\nw\nv"));
    ed.setText(QStringLiteral("john smith, ann lee"));
    // A pattern that does not compile throws, and the text stays as it was.
    EXPECT_THROW(ed.searchAndReplace(QStringLiteral("(unclosed"), QString(), FindEntireScope), std::runtime_error);
    EXPECT_EQ(ed.text(), QStringLiteral("john smith, ann lee"));
}

// A text of several megabytes is searched in pieces: matches on every side of a piece's edge,
// after accented and four-byte characters, with groups and a lookahead, land where the same
// replacement on each line puts them.
TEST(searchAndReplace, LargeTextReplacesAcrossPiecesAsLineByLine)
{
    FakeMessages messages;
    QString text, expected;
    // Every seventh line starts with accented letters and an emoji, so byte and UTF-16 positions
    // drift apart. The changing number of dashes varies the line lengths, which spreads the
    // matches around the edges of the pieces.
    for (int i = 0; i < 60000; ++i) {
        const QString tail = i % 7 == 0 ? QStringLiteral("árvíz 😀 ") : QStringLiteral("x");
        text += QStringLiteral("%1 width %2px %3\n").arg(tail).arg(i).arg(QString(i % 50, QLatin1Char('-')));
        expected += QStringLiteral("%1 width [%2]px %3\n").arg(tail).arg(i).arg(QString(i % 50, QLatin1Char('-')));
    }
    // Makes sure the text is over 2 MiB, as a smaller one might not be split.
    ASSERT_GT(text.toUtf8().size(), 2 << 20);
    DocEditor ed;
    RegexSearchEngine re;
    ed.setSearchEngine(&re);
    ed.setText(text);
    // Only the digits are matched, as the lookahead leaves "px" in place: "7px" becomes "[7]px".
    EXPECT_EQ(ed.searchAndReplace(QStringLiteral("(\\d+)(?=px)"), QStringLiteral("[$1]"), FindReplaceAll | FindEntireScope), 60000);
    EXPECT_EQ(ed.text(), expected);
    // One undo takes back all 60,000 replacements, so they must form a single undo step.
    ed.undo();
    EXPECT_EQ(ed.text(), text);
}

TEST(AttributeSpan, RunAroundTheCaret)
{
    DocEditor ed;
    EXPECT_EQ(ed.attributeSpanAtCaret(false, QString(), false), QString()); // no highlighter
    TestLexer lexer;
    ed.setLexer(&lexer);
    ed.setText(QStringLiteral("see http://a.hu/x?y=1 now /*one two*/"));
    ed.setSelStart(0);
    EXPECT_EQ(ed.attributeSpanAtCaret(false, QString(), false), QString()); // very beginning

    // The address covers offsets 4 to 20, so the caret at 10 is well inside it.
    ed.setSelStart(10); // inside the address
    // With true as the first argument the run is also selected, which the next check reads back.
    EXPECT_EQ(ed.attributeSpanAtCaret(true, QString(), false), QStringLiteral("http://a.hu/x?y=1"));
    EXPECT_EQ(ed.selText(), QStringLiteral("http://a.hu/x?y=1"));

    ed.setSelStart(32); // in "two" inside the comment
    EXPECT_EQ(ed.attributeSpanAtCaret(false, QString(), false), QStringLiteral("/*one two*/"));
    // The second argument lists characters that cut the run short. From the caret at 32 it stops
    // at the space before "two", and at the end of the comment on the other side.
    EXPECT_EQ(ed.attributeSpanAtCaret(false, QStringLiteral(" "), false), QStringLiteral("two*/"));
    ed.setSelStart(28); // in "one"
    EXPECT_EQ(ed.attributeSpanAtCaret(false, QStringLiteral(" "), false), QStringLiteral("/*one"));

    // Lines and columns count from 1 here, unlike the caret offset: column 30 is offset 29, the
    // "n" of "one".
    const TokenAttribute a = ed.attributeAt(1, 30);
    EXPECT_TRUE(a.valid);
    EXPECT_EQ(a.style, TestLexer::Comment);
    EXPECT_EQ(a.name, QStringLiteral("Comment"));
    EXPECT_EQ(a.foreground, QColor(0, 128, 0));
    EXPECT_FALSE(ed.attributeAt(2, 1).valid);
    ed.setLexer(nullptr);
}

TEST(AttributeSpan, BuiltInLexersAnswerToo)
{
    DocEditor ed;
    QsciLexerCSS css;
    ed.setLexer(&css);
    ed.setText(QStringLiteral("p { color: red; } /* note */"));
    // Column 6 is the first "o" of "color", and column 22 below is the "n" of "note".
    const TokenAttribute prop = ed.attributeAt(1, 6);
    ASSERT_TRUE(prop.valid);
    EXPECT_EQ(prop.style, int(QsciLexerCSS::CSS1Property));
    // The colour is compared with the lexer's own setting, so the test does not depend on its
    // default palette.
    EXPECT_EQ(prop.foreground, css.color(QsciLexerCSS::CSS1Property));
    EXPECT_EQ(ed.attributeAt(1, 22).style, int(QsciLexerCSS::Comment));
    ed.setSelStart(21);
    EXPECT_EQ(ed.attributeSpanAtCaret(false, QString(), false), QStringLiteral("/* note */"));
    ed.setLexer(nullptr);
}

// A pattern searched in many lines at once finds what it finds line by line (lookarounds,
// anchors, negated classes and whole words at the lines' ends), or is left to go line by line.
TEST(RegexSearchEngine, ManyLinesAtOnceFindWhatEachLineFinds)
{
    // Mixes CR LF, LF and lone CR, with empty lines between, and ends without a line break.
    const QString text = QStringLiteral("width 23px\r\nalma allma\nx<b>y</b>\r\rőz 7px 8\n\nalma\r\nend");
    QStringList lines;
    QList<int> starts;
    // Splits the text by hand and notes where each line starts. CR LF counts as one break: "width
    // 23px" ends at 10, so the next line starts at 12, while two CRs in a row leave an empty line.
    for (qsizetype at = 0;;) {
        qsizetype end = at;
        while (end < text.size() && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        starts.append(int(at));
        lines.append(text.mid(at, end - at));
        // The check comes after the append, so the last line is kept although no break follows it.
        if (end == text.size())
            break;
        at = end + (text.mid(end, 2) == QLatin1String("\r\n") ? 2 : 1);
    }
    // The flag tells whether the engine may run the pattern over the whole text. It declines those
    // that could take in or name a line break, such as "\s", "\12" (octal for 10) or the range
    // from tab to "z", and those bound to the text's start or to a newline setting. A negated
    // class like "[^ ]+" is still accepted.
    const struct
    {
        const char* pattern;
        bool atOnce;
    } cases[] = {
        {"al+ma", true},      {"(\\d+)(?=px)", true}, {"(?<=<)[^<>]+", true},
        {"^\\w+", true},      {"\\w+$", true},        {"[^ ]+", true},
        {"(?<!\\w)x", true},  {"(a)l+m\\1", true},    {"(?i:ALMA)", true},
        {".", true},          {"\\s+\\w", false},     {"[\\s\\w]+", false},
        {"\\x0a", false},     {"\\12", false},        {"(?s).+", false},
        {"(*CR)^\\w", false}, {"[\\t-z]+", false},    {"\\Rx", false},
        {"\\Aw", false},      {"[[:space:]]", false}, {"^", true},
        {"$", true},          {"x*", true},           {"(?=a)|$", true},
    };
    for (const auto& c : cases) {
        for (const int options : {0, int(FindMatchCase), int(FindWholeWord)}) {
            RegexSearchEngine re;
            re.setPattern(QString::fromUtf8(c.pattern), options);
            const auto atOnce = re.findAllInLines(text, true);
            // An empty result means the engine declined the pattern; such a case is finished once
            // the refusal is confirmed.
            ASSERT_EQ(atOnce.has_value(), c.atOnce) << c.pattern;
            if (!atOnce)
                continue;
            QList<std::pair<int, QStringList>> expected, found;
            for (int l = 0; l < lines.size(); ++l)
                for (const SearchEngine::Match& m : re.findAll(lines.at(l)))
                    expected.append({starts.at(l) + m.position - 1, m.groups});
            for (const SearchEngine::Match& m : *atOnce)
                found.append({m.position, m.groups});
            // Captured groups are compared along with positions, so a match at the right place
            // with wrong groups fails too.
            EXPECT_EQ(found, expected) << c.pattern << " options " << options;
        }
    }
}
