// The find window's engine on a document editor: go-to input, replace-all in its forms, counting,
// the option byte and the character range.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "TestSupport.h"
#include "editor/control/DocEditor.h"
#include "search/find/FindReplaceEngine.h"
#include "editor/control/TextBuffer.h"

namespace {
FindRequest literal(const QString& search, const QString& replacement)
{
    FindRequest r;
    r.searchText = search;
    r.replaceText = replacement;
    r.replaceEnabled = true;
    return r;
}

// A regular expression over the whole text.
FindRequest pattern(const QString& search, const QString& replacement)
{
    FindRequest r = literal(search, replacement);
    r.regularExpression = true;
    r.scope = SearchScope::FromStart;
    return r;
}

// Answers prepared in advance, recording what it was shown.
struct Answers : ReplacePrompt
{
    QList<ReplaceAction> next;
    QStringList shown;
    ReplaceAction ask(const QString& replacement, DocEditor*) override
    {
        shown << replacement;
        return next.isEmpty() ? ReplaceAction::Cancel : next.takeFirst();
    }
};
} // namespace

TEST(find_goto, LineAndColumnInputs)
{
    const struct
    {
        const char* text;
        std::optional<LineColumn> expected;
    } cases[] = {
        {"12", LineColumn{12, 1}},
        {"12 7", LineColumn{12, 7}},
        {" 7", LineColumn{1, 7}},
        {"12 ", LineColumn{12, 1}},
        {"1 2 3", std::nullopt}, // three numbers
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"-3", std::nullopt},
        {"12  7", std::nullopt}, // two blanks: the rest is no number
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseLineColumn(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(find_goto, CaretGoesToTheClampedPosition)
{
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("one\ntwo two\nthree"));
    FindReplaceEngine::goToLineColumn(&ed, {2, 5});
    EXPECT_EQ(ed.caretXY(), (BufferCoord{5, 2}));
    FindReplaceEngine::goToLineColumn(&ed, {40, 1}); // past the last line: the last line
    EXPECT_EQ(ed.caretY(), 3);
    FindReplaceEngine::goToIndex(&ed, 6);
    EXPECT_EQ(ed.selStart(), 6);
    EXPECT_FALSE(ed.selAvail());
    FindReplaceEngine::goToIndex(&ed, 1000);
    EXPECT_EQ(ed.selStart(), ed.buffer().textLength());
}

// Lines ended by CR, LF and CRLF count alike: the caret lands at the start of the line asked
// for, an empty line between two CRs included.
TEST(find_goto, LinesEndedEveryWayCountAlike)
{
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("a\rbb\r\nccc\nd\r\re"));
    const struct
    {
        int line, index;
    } cases[] = {{4, 10}, {1, 0}, {2, 2}, {3, 6}, {5, 12}, {6, 13}};
    for (const auto& c : cases) {
        FindReplaceEngine::goToLineColumn(&ed, {c.line, 1});
        EXPECT_EQ(ed.caretY(), c.line);
        EXPECT_EQ(ed.selStart(), c.index) << "line " << c.line;
    }
}

TEST(replace_all, WholeDocumentIsOneUndoStep)
{
    FakeMessages messages;
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("aXa"));
    ed.buffer().clearUndo();
    FindReplaceEngine engine;
    const ReplaceAllOutcome out = engine.replaceAll(&ed, literal(QStringLiteral("a"), QStringLiteral("bb")), false);
    EXPECT_EQ(out.status, ReplaceAllOutcome::Status::Done);
    EXPECT_EQ(out.count, 2);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("bbXbb"));
    ed.undo();
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("aXa"));
    EXPECT_FALSE(ed.buffer().canUndo());
}

TEST(replace_all, LiteralTextsWordsAndCase)
{
    FakeMessages messages;
    const struct
    {
        const char* name;
        QString text, search, replacement;
        bool matchCase, wholeWord;
        int count;
        QString after;
    } cases[] = {
        {"regex specials are literal", "a.b axb a.b", "a.b", "Z", false, false, 2, "Z axb Z"},
        {"whole word skips concat", "cat concat cat.", "cat", "dog", false, true, 2, "dog concat dog."},
        {"ignoring case replaces every case", "Alma ALMA alma", "alma", "x", false, false, 3, "x x x"},
        {"matching case", "Alma ALMA alma", "alma", "x", true, false, 1, "Alma ALMA x"},
        {"accented text", "árvíz Árvíz", "árvíz", "tó", false, false, 2, "tó tó"},
        // Byte positions past two- and four-byte characters, by either search.
        {"matching case after wide characters", "Árvíz 😀árvíz\nő árvíz", "árvíz", "tó", true, false, 2, "Árvíz 😀tó\nő tó"},
        {"ignoring case after wide characters", "😀Árvíz x\nárvíz", "árvíz", "tó", false, false, 2, "😀tó x\ntó"},
        {"longer replacement across lines", "a\r\na\r\n", "a", "<p>", false, false, 2, "<p>\r\n<p>\r\n"},
    };
    for (const auto& c : cases) {
        DocEditor ed;
        ed.buffer().setText(c.text);
        FindRequest r = literal(c.search, c.replacement);
        r.matchCase = c.matchCase;
        r.wholeWord = c.wholeWord;
        FindReplaceEngine engine;
        const ReplaceAllOutcome out = engine.replaceAll(&ed, r, false);
        EXPECT_EQ(out.count, c.count) << c.name;
        EXPECT_EQ(ed.buffer().text(), c.after) << c.name;
    }
}

TEST(replace_all, AbsentTextAndReadOnlyChangeNothing)
{
    FakeMessages messages;
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("ALMA"));
    FindReplaceEngine engine;
    FindRequest r = literal(QStringLiteral("alma"), QStringLiteral("x"));
    r.matchCase = true;
    EXPECT_EQ(engine.replaceAll(&ed, r, false).status, ReplaceAllOutcome::Status::NotFound);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("ALMA"));
    r.matchCase = false;
    ed.setReadOnly(true);
    EXPECT_EQ(engine.replaceAll(&ed, r, false).status, ReplaceAllOutcome::Status::NoEditor);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("ALMA"));
    EXPECT_EQ(engine.replaceAll(nullptr, r, false).status, ReplaceAllOutcome::Status::NoEditor);
}

TEST(replace_all, SelectionScopeKeepsItsSelection)
{
    FakeMessages messages;
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("a a [a a] a"));
    ed.setSelStart(4);
    ed.setSelLength(5); // "[a a]"
    FindRequest r = literal(QStringLiteral("a"), QStringLiteral("xyz"));
    r.scope = SearchScope::Selection;
    FindReplaceEngine engine;
    EXPECT_EQ(engine.replaceAll(&ed, r, false).count, 2);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("a a [xyz xyz] a"));
    EXPECT_EQ(ed.selStart(), 4);
    EXPECT_EQ(ed.selText(), QStringLiteral("[xyz xyz]"));

    // A selection that is just the searched word is no scope: all the text is.
    ed.setSelStart(0);
    ed.setSelLength(1);
    EXPECT_EQ(engine.replaceAll(&ed, r, false).count, 3);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("xyz xyz [xyz xyz] xyz"));
}

TEST(replace_all, PatternsAndNumberTemplate)
{
    FakeMessages messages;
    FindReplaceEngine engine;
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("id1 id22\nid333"));
    FindRequest r = literal(QStringLiteral("id(\\d+)"), QStringLiteral("n$1"));
    r.regularExpression = true; // a pattern replaces as a pattern, not as its letters
    EXPECT_EQ(engine.replaceAll(&ed, r, false).count, 3);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("n1 n22\nn333"));

    FindRequest t = literal(QString(), QStringLiteral("?"));
    t.type = SearchType::Special;
    t.numberTemplateOn = true;
    t.numberTemplate = QStringLiteral("$num$*2");
    EXPECT_EQ(engine.replaceAll(&ed, t, false).count, 3);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("n2 n44\nn666"));
    ed.undo();
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("n1 n22\nn333"));

    FindRequest broken = literal(QStringLiteral("(x"), QStringLiteral("y"));
    broken.regularExpression = true;
    const ReplaceAllOutcome out = engine.replaceAll(&ed, broken, false);
    EXPECT_FALSE(out.error.isEmpty());
    EXPECT_EQ(out.count, 0);
}

TEST(replace_all, ConfirmedRunCountsYesAnswersAndAll)
{
    FakeMessages messages;
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("a a a a a"));
    ed.setSelStart(0);
    FindRequest r = literal(QStringLiteral("a"), QStringLiteral("b"));
    r.confirmEach = true;
    Answers answers;
    answers.next = {ReplaceAction::Replace, ReplaceAction::Skip, ReplaceAction::Replace, ReplaceAction::ReplaceAll};
    FindReplaceEngine engine;
    const ReplaceAllOutcome out = engine.replaceAll(&ed, r, false, &answers);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("b a b b b"));
    EXPECT_EQ(out.count, 4); // two yes, then all replaces the current and the last
    ASSERT_EQ(answers.shown.size(), 4);
    EXPECT_EQ(answers.shown.first(), QStringLiteral("b"));

    // Cancel ends the run; what was replaced stays, and the run undoes as one step.
    ed.buffer().setText(QStringLiteral("a a a"));
    ed.buffer().clearUndo();
    ed.setSelStart(0);
    answers.next = {ReplaceAction::Replace, ReplaceAction::Cancel};
    EXPECT_EQ(engine.replaceAll(&ed, r, false, &answers).count, 1);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("b a a"));
    ed.undo();
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("a a a"));
}

// After a find the match stays selected with the caret after it: a confirmed run from the caret
// asks about that match too.
TEST(replace_all, ConfirmedRunIncludesTheSelectedMatch)
{
    FakeMessages messages;
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("x alma y"));
    ed.setSelStart(2);
    ed.setSelLength(4);
    FindRequest r = literal(QStringLiteral("alma"), QStringLiteral("körte"));
    r.confirmEach = true;
    r.scope = SearchScope::Selection; // the window's scope when it opened on the selection
    Answers answers;
    answers.next = {ReplaceAction::Replace};
    FindReplaceEngine engine;
    EXPECT_EQ(engine.replaceAll(&ed, r, false, &answers).count, 1);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("x körte y"));

    ed.setSelStart(2); // from the caret
    ed.setSelLength(5);
    r = literal(QStringLiteral("körte"), QStringLiteral("alma"));
    r.confirmEach = true;
    answers.next = {ReplaceAction::Replace};
    EXPECT_EQ(engine.replaceAll(&ed, r, false, &answers).count, 1);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("x alma y"));
}

// The find window's start: a selection is a scope only when it is more than a match.
TEST(FindEngine, PresetFromTheEditor)
{
    const struct
    {
        const char *selected, *word, *current;
        const char* search;
        bool scope;
    } cases[] = {
        {"alma", "", "alma", "alma", false},               // the match found last
        {"Alma", "", "alma", "Alma", false},               // found without regard to case
        {"körte", "", "alma", "körte", false},             // another word: the new search text
        {"alma és körte", "", "alma", "alma", true},       // a line that holds the search text and more
        {"alma és körte", "", "", "alma és körte", false}, // nothing searched yet
        {"alma\nkörte", "", "szilva", "szilva", true},     // lines
        {"", "szó", "alma", "szó", false},                 // the word at the caret
        {"", "", "alma", "alma", false},
    };
    for (const auto& c : cases) {
        const FindPreset p = presetFromEditor(QString::fromUtf8(c.selected), QString::fromUtf8(c.word), QString::fromUtf8(c.current));
        EXPECT_EQ(p.searchText, QString::fromUtf8(c.search)) << c.selected;
        EXPECT_EQ(p.selectionScope, c.scope) << c.selected;
    }
}

TEST(replace_all, AttributeFilterLimitsTheRun)
{
    FakeMessages messages;
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("x x\nx"));
    FindReplaceEngine engine;
    engine.setAttributeFilter([](int line, int) { return line == 2; });
    EXPECT_EQ(engine.replaceAll(&ed, literal(QStringLiteral("x"), QStringLiteral("y")), false).count, 1);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("x x\ny"));
}

TEST(FindEngine, OptionByteOfAGeneralSearch)
{
    FindRequest r;
    EXPECT_EQ(generalSearchOptions(r, true), 0);
    r.matchCase = true;
    r.wholeWord = true;
    r.backwards = true;
    r.scope = SearchScope::FromStart;
    EXPECT_EQ(generalSearchOptions(r, false), 1 | 2 | 4 | 8);
    r.caseFromLanguage = true; // the language decides the case
    EXPECT_EQ(generalSearchOptions(r, false) & 1, 0);
    EXPECT_EQ(generalSearchOptions(r, true) & 1, 1);
    r.scope = SearchScope::Selection;
    EXPECT_EQ(generalSearchOptions(r, true), 1 | 2 | 4 | 16);
    EXPECT_EQ(replaceAllOptions(r, true), 1 | 2 | 4 | 16 | 64);
    r.confirmEach = true;
    EXPECT_EQ(replaceAllOptions(r, true), 1 | 2 | 4 | 16 | 128);
}

TEST(FindEngine, FindNextCountAndControlCodes)
{
    FakeMessages messages;
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("Foo foo\nfoo"));
    FindReplaceEngine engine;
    FindRequest r = literal(QStringLiteral("foo"), QString());
    ed.setSelStart(1);
    EXPECT_EQ(engine.findNext(&ed, r, 0).count, 1);
    EXPECT_EQ(ed.selStart(), 4);
    EXPECT_EQ(engine.findNext(&ed, r, FindMatchCase | FindEntireScope).count, 1);
    EXPECT_EQ(ed.selStart(), 4);
    EXPECT_EQ(engine.count(ed.buffer().text(), r, false).count, 3);
    r.matchCase = true;
    EXPECT_EQ(engine.count(ed.buffer().text(), r, false).count, 2);

    FindRequest codes = literal(QStringLiteral("<#9>"), QStringLiteral("<#32><#32>"));
    codes.type = SearchType::Special;
    codes.controlCodes = true;
    ed.buffer().setText(QStringLiteral("\ta\tb"));
    EXPECT_EQ(engine.replaceAll(&ed, codes, false).count, 2);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("  a  b"));
}

TEST(FindEngine, ControlCodesAreTheSharedCodes)
{
    FakeMessages messages;
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("a\nb\nsel"));
    FindReplaceEngine engine;
    int asked = 0;
    SpecialCodeSources codes;
    codes.lineEnd = QStringLiteral("\n"); // the document's own line end
    codes.selectedText = [] { return QStringLiteral("sel"); };
    codes.askValue = [&asked](const QString&) { return QStringLiteral("v%1").arg(++asked); };

    FindRequest r = literal(QStringLiteral("<#13>"), QStringLiteral("<#59>"));
    r.type = SearchType::Special;
    r.controlCodes = true;
    r.resolveCodes(codes);
    EXPECT_EQ(engine.replaceAll(&ed, r, false).count, 2);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("a;b;sel"));

    // Word, selection and asked values; a value is asked once for a whole replace-all.
    r = literal(QStringLiteral("<#-2>"), QStringLiteral("<#-3><#9>"));
    r.type = SearchType::Special;
    r.controlCodes = true;
    r.resolveCodes(codes);
    ed.buffer().setText(QStringLiteral("sel sel"));
    EXPECT_EQ(engine.replaceAll(&ed, r, false).count, 2);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("v1\t v1\t"));
    EXPECT_EQ(asked, 1);

    // A whole item that is no code stays as typed; without the box the codes are plain text.
    r = literal(QStringLiteral("<#x>"), QString());
    r.type = SearchType::Special;
    r.controlCodes = true;
    r.resolveCodes(codes);
    EXPECT_EQ(r.decodedSearch(), QStringLiteral("<#x>"));
    r.controlCodes = false;
    r.searchText = QStringLiteral("<#13>");
    EXPECT_EQ(r.decodedSearch(), QStringLiteral("<#13>"));
}

TEST(FindEngine, CharacterRanges)
{
    const struct
    {
        const char* text;
        int low, high;
        bool valid;
    } ranges[] = {
        {"0-127 (ASCII)", 0, 127, true}, {"128-255 (Nem ASCII)", 128, 255, true}, {"255-128", 128, 255, true},
        {"a-z", 97, 122, true},          {"- (Saját tartomány)", 0, 0, false},    {"42", 0, 0, false},
    };
    for (const auto& c : ranges) {
        const auto r = CharacterRange::parse(QString::fromUtf8(c.text));
        ASSERT_EQ(r.has_value(), c.valid) << c.text;
        if (r) {
            EXPECT_EQ(r->low, c.low) << c.text;
            EXPECT_EQ(r->high, c.high) << c.text;
        }
    }
    const QString text = QStringLiteral("ab\r\ná c\U0001F600");
    EXPECT_EQ(FindReplaceEngine::findInRange(text, 0, true, 128, 255), 4); // line breaks skipped
    EXPECT_EQ(FindReplaceEngine::findInRange(text, 5, true, 128, 255), -1);
    EXPECT_EQ(FindReplaceEngine::findInRange(text, 5, true, 0x1F600, 0x1F600), 7);
    EXPECT_EQ(FindReplaceEngine::findInRange(text, 8, false, 0x1F600, 0x1F600), 7);
    EXPECT_EQ(FindReplaceEngine::findInRange(text, 3, false, 0, 127), 1);
}

// The groups of a pattern's replacement come from the match in the document: lookarounds and
// anchors see the text around it. Expected texts as sed -E and Python's re give them.
TEST(replace_all, RegexReplacementKeepsTheMatchContext)
{
    FakeMessages messages;
    FindReplaceEngine engine;
    const struct
    {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"width 23px\nheight 4em 5px", "(\\d+)(?=px)", "[$1]", "width [23]px\nheight 4em [5]px"},
        {"a1 b2", "(?<=b)(\\d)", "<$1>", "a1 b<2>"},
        {"ab ab\nab", "^(a)b", "$1", "a ab\na"},
        {"x.y", "(\\w)\\.(\\w)$", "${2}.$1", "y.x"},
    };
    for (const auto& c : cases) {
        DocEditor ed;
        ed.buffer().setText(QString::fromUtf8(c.text));
        engine.replaceAll(&ed, pattern(QString::fromUtf8(c.search), QString::fromUtf8(c.replacement)), false);
        EXPECT_EQ(ed.buffer().text(), QString::fromUtf8(c.expected)) << c.search;
    }
}

// A replace-all puts its replacements in as blocks of text: matches at either end, wide
// characters beside them, an empty replacement, line breaks, several blocks, and the texts
// that ignoring case must not read as bytes (characters that fold into an ASCII letter) come
// out as Qt's own replace makes them, and undo in one step.
TEST(replace_all, BlocksOfReplacementsMatchQtsReplace)
{
    FakeMessages messages;
    QString large;
    for (int i = 0; large.size() < 1'500'000; ++i) // more than one block
        large += QStringLiteral("ő alma 😀 Alma %1\r\n").arg(i);
    // Case ignored, the text is searched in pieces of 64 KiB: a match across the first piece's end,
    // and two matches side by side where the second piece ends.
    const QString boundaries = QString(65534, QLatin1Char('x')) + QStringLiteral("ALMA") + QString(65530, QLatin1Char('x'))
        + QStringLiteral("almaAlma") + QStringLiteral("xalm");
    const struct
    {
        const char* name;
        QString text, search, replacement;
    } cases[] = {
        {"at both ends", "almaXalma", "alma", "körte"},
        {"wide characters around", "őalmaű😀ALMA😀\nalma", "alma", "körte"},
        {"empty replacement", "alma, almaalma; alma", "alma", ""},
        {"the whole text", "alma", "alma", "x"},
        {"line breaks in and out", "alma\r\nx\nalma", "alma\r\nx", "a\nb\r\n"},
        {"kelvin sign", "KAR \u212Aar kar", "kar", "x"},
        {"long s", "\u017Fas SAS sas", "sas", "x"},
        {"dotted capital I", "\u0130ris IRIS iris", "iris", "x"},
        {"several blocks", large, "alma", "körte"},
        {"matches on piece boundaries", boundaries, "alma", "körte"},
    };
    for (const auto& c : cases) {
        for (const bool matchCase : {true, false}) {
            for (const bool regex : {false, true}) {
                const std::string name = std::string(c.name) + (matchCase ? ", case" : "") + (regex ? ", pattern" : "");
                DocEditor ed;
                ed.buffer().setText(c.text);
                ed.buffer().clearUndo();
                FindRequest r = regex ? pattern(QRegularExpression::escape(c.search), c.replacement) : literal(c.search, c.replacement);
                r.matchCase = matchCase;
                FindReplaceEngine engine;
                const int expectedCount = int(c.text.count(c.search, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive));
                if (regex && c.search.contains(QLatin1Char('\n')))
                    continue; // a pattern matches within a line
                EXPECT_EQ(engine.replaceAll(&ed, r, false).count, expectedCount) << name;
                EXPECT_EQ(ed.buffer().text(),
                          QString(c.text).replace(c.search, c.replacement, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive))
                    << name;
                ed.undo();
                EXPECT_EQ(ed.buffer().text(), c.text) << name;
                EXPECT_FALSE(ed.buffer().canUndo()) << name;
            }
        }
    }
}

// Bookmarks stay on their lines through a replace-all that adds lines, and through its undo.
TEST(replace_all, BookmarksStayOnTheirLines)
{
    FakeMessages messages;
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("alma 1\nalma 2\nalma 3\nalma 4\nalma 5\n"));
    ed.buffer().clearUndo();
    ed.buffer().setBookmark(1, {2, 3});
    ed.buffer().setBookmark(2, {4, 5});
    FindReplaceEngine engine;
    for (const bool regex : {false, true}) {
        FindRequest r =
            regex ? pattern(QStringLiteral("al(m)a"), QStringLiteral("<$1\n>")) : literal(QStringLiteral("alma"), QStringLiteral("<m\n>"));
        ASSERT_EQ(engine.replaceAll(&ed, r, false).count, 5);
        ASSERT_EQ(ed.buffer().text(), QStringLiteral("<m\n> 1\n<m\n> 2\n<m\n> 3\n<m\n> 4\n<m\n> 5\n"));
        EXPECT_EQ(ed.buffer().bookmark(1), (BufferCoord{2, 6})); // the line "> 3"
        EXPECT_EQ(ed.buffer().bookmark(2), (BufferCoord{4, 10}));
        ed.undo();
        EXPECT_EQ(ed.buffer().bookmark(1), (BufferCoord{2, 3}));
        EXPECT_EQ(ed.buffer().bookmark(2), (BufferCoord{4, 5}));
    }
}

// The replace button expands the groups of the match that find next selected.
TEST(replace_once, RegexReplacementExpandsGroupsOfTheSelectedMatch)
{
    FakeMessages messages;
    FindReplaceEngine engine;
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("mail anna@example.com, width 23px"));
    const FindRequest r = pattern(QStringLiteral("(\\w+)@(\\w+)\\.com"), QStringLiteral("$2 at $1"));
    ASSERT_EQ(engine.findNext(&ed, r, generalSearchOptions(r, false)).count, 1);
    ASSERT_TRUE(engine.replaceSelection(&ed, r, false));
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("mail example at anna, width 23px"));

    // A lookahead holds only in the line: the selected "23" alone would not match.
    const FindRequest px = pattern(QStringLiteral("(\\d+)(?=px)"), QStringLiteral("[$1]"));
    ASSERT_EQ(engine.findNext(&ed, px, generalSearchOptions(px, false)).count, 1);
    ASSERT_TRUE(engine.replaceSelection(&ed, px, false));
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("mail example at anna, width [23]px"));

    // An empty match selects nothing and is replaced all the same: find next and replace quote
    // one line after the other.
    ed.buffer().setText(QStringLiteral("a\nb"));
    ed.setSelStart(0);
    FindRequest quote = pattern(QStringLiteral("^"), QStringLiteral("> "));
    quote.scope = SearchScope::FromCaret;
    ASSERT_TRUE(engine.replaceSelection(&ed, quote, false));
    ASSERT_EQ(engine.findNext(&ed, quote, generalSearchOptions(quote, false)).count, 1);
    ASSERT_TRUE(engine.replaceSelection(&ed, quote, false));
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("> a\n> b"));
    // Where no empty match stands, nothing is replaced.
    EXPECT_FALSE(engine.replaceSelection(&ed, quote, false));
}

// Ctrl+Z and Ctrl+Y run the editor's own undo: one step for a replace-all, undone without a
// report per replacement (QScintilla's key map reported each one, quadratically slow).
TEST(replace_all, UndoKeyUndoesTheRunInOneQuietStep)
{
    FakeMessages messages;
    DocEditor ed;
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("width %1px\n").arg(i);
    ed.buffer().setText(text);
    ed.buffer().clearUndo();
    FindReplaceEngine engine;
    EXPECT_EQ(engine.replaceAll(&ed, pattern(QStringLiteral("(\\d+)(?=px)"), QStringLiteral("[$1]")), false).count, 2000);
    const QString replaced = ed.buffer().text();
    QSignalSpy changes(&ed, &DocEditor::textChanged);
    QTest::keyClick(ed.focusProxy(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ed.buffer().text(), text);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(ed.buffer().canUndo());
    QTest::keyClick(ed.focusProxy(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ed.buffer().text(), replaced);
    EXPECT_EQ(changes.count(), 2);
}
