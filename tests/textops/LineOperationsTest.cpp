// The line operations over lists of lines, the user's line-insert table and the "<#n>" codes.
#include <gtest/gtest.h>

#include <QLocale>
#include <QSignalSpy>

#include "SortUniqCheck.h"

#include "textops/lineops/LineInsertTable.h"
#include "TestSupport.h"
#include "editor/control/DocEditor.h"
#include "textops/lineops/LineOperations.h"
#include "textops/lineops/LineSelection.h"
#include "utils/SpecialCodes.h"

using namespace LineOperations;

namespace {

TEST(LineOperations, LinesAreSortedJoinedTrimmedAndCleaned)
{
    EXPECT_EQ(splitLines("a\r\nb\rc\nd\n"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\n\n"), (QStringList{"a", ""}));
    EXPECT_TRUE(splitLines("").isEmpty());

    // Case ignored ("A" and "a" together, before "b"), characters compared, duplicates kept.
    const QStringList sorted = sortLines({"b", "A", "a", "9", "10", "b"});
    EXPECT_EQ(sorted.mid(0, 2), (QStringList{"10", "9"}));
    EXPECT_EQ(sorted.mid(2, 2).join("").toLower(), "aa");
    EXPECT_EQ(sorted.mid(4), (QStringList{"b", "b"}));

    EXPECT_EQ(removeEmptyLines({"a", "", " ", "b", ""}), (QStringList{"a", " ", "b"}));
    EXPECT_EQ(trimLineStarts({"  a ", "\tb", ""}), (QStringList{"a ", "b", ""}));
    EXPECT_EQ(trimLineEnds({"  a ", "b\t", ""}), (QStringList{"  a", "b", ""}));

    EXPECT_EQ(join({"a", "b"}), "ab");
    // Every line, the last too, ends in one blank after its trailing white space is cut.
    EXPECT_EQ(joinWithBlank({"a", "b"}), "a b ");
    EXPECT_EQ(joinWithBlank({"a", "b  \t"}), "a b ");
    EXPECT_EQ(joinWithBlank({"a \t", "", " b"}), "a   b ");
    EXPECT_EQ(joinWithBlank({"alma"}), "alma ");
    EXPECT_EQ(joinWithBlank({}), "");
    EXPECT_EQ(joinTrimmed({"  a  ", " b"}), "ab");
}

// A line operation takes whole lines of the editor: a selection starting or ending inside a
// line takes that line; one ending at the start of a line leaves that line out; a part of one
// line is refused and stays selected as it was.
TEST(LineSelection, SelectionsWidenToWholeLines)
{
    FakeSettings settings;
    DocEditor editor;
    editor.setText(QStringLiteral("<ul>\n  <li>b</li>\n  <li>a</li>\n</ul>"));
    const struct
    {
        BufferCoord from, to;
        LineSelection::Taken taken;
        const char* selected;
    } cases[] = {
        {{3, 2}, {3, 4}, LineSelection::Taken::Lines, "  <li>b</li>\n  <li>a</li>\n</ul>"}, // Home, Shift+Down twice
        {{3, 4}, {3, 2}, LineSelection::Taken::Lines, "  <li>b</li>\n  <li>a</li>\n</ul>"}, // made upwards
        {{1, 2}, {1, 4}, LineSelection::Taken::Lines, "  <li>b</li>\n  <li>a</li>\n"},      // ends at a line start
        {{5, 1}, {1, 2}, LineSelection::Taken::Lines, "<ul>\n"},                            // from a line's end
        {{1, 2}, {13, 2}, LineSelection::Taken::Lines, "  <li>b</li>"},                     // one whole line
        {{3, 2}, {13, 2}, LineSelection::Taken::PartOfOneLine, "<li>b</li>"},
        {{1, 2}, {7, 2}, LineSelection::Taken::PartOfOneLine, "  <li>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        editor.setBlockBegin(c.from);
        editor.setBlockEnd(c.to);
        EXPECT_EQ(LineSelection::takeWholeLines(editor), c.taken);
        EXPECT_EQ(editor.selText(), QString::fromUtf8(c.selected));
    }
    // The column and line modes take whole lines too.
    for (SelectionMode mode : {SelectionMode::Column, SelectionMode::Line}) {
        editor.setSelectionMode(mode);
        editor.setBlockBegin({3, 2});
        editor.setBlockEnd({5, 3});
        EXPECT_EQ(LineSelection::takeWholeLines(editor), LineSelection::Taken::Lines);
        EXPECT_EQ(editor.selText(), QStringLiteral("  <li>b</li>\n  <li>a</li>")) << int(mode);
    }
    editor.setSelectionMode(SelectionMode::Normal);
    // Nothing selected: the whole document.
    editor.setCaretXY({2, 2});
    EXPECT_EQ(LineSelection::takeWholeLines(editor), LineSelection::Taken::Lines);
    EXPECT_EQ(editor.selText(), editor.text());
}

// Sorting and then keeping each line once agrees with `sort -f | uniq` under the same
// collation, on lines made to trip a comparison up (bench/sort_lines does a million).
TEST(LineOperations, SortAgreesWithSystemSortUniq)
{
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    const QStringList lines = splitLines(sortcheck::sampleText(20000));
    const QStringList ours = sortcheck::uniqueAfterSort(sortLines(lines));
    QLocale::setDefault(before);
    bool ok = false;
    const QStringList theirs = sortcheck::systemSortUniq(lines, ok);
    if (!ok)
        GTEST_SKIP() << "sort | uniq did not run";
    EXPECT_GT(theirs.size(), 1000);
    const QString difference = sortcheck::firstDifference(ours, theirs);
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

TEST(LineOperations, JoinAtTextAndWrapBreakWhereAsked)
{
    struct Case
    {
        QString text, answer, expected;
    };
    const Case wraps[] = {
        {"a,b,c", ",", "a\nb\nc"},      {"aXbxc", "x", "a\nb\nc"},  // case ignored
        {"abcde", "<#2>", "ab\ncd\ne"}, {"abcd", "<#2>", "ab\ncd"}, // no empty line at the end
        {"abc", "<#0>", "abc"},                                     // not at least 1: joined only
        {"abc", "<#x>", "abc"},         {"abc", "", "abc"},         // empty answer (or Cancel): joined only
        {"a b", " ", "a\nb"},
    };
    for (const Case& c : wraps) {
        SCOPED_TRACE((c.text + " / " + c.answer).toStdString());
        EXPECT_EQ(wrap(c.text, c.answer, "\n"), c.expected);
    }
    EXPECT_EQ(breakAfter("a;b;C", ";", "\r\n"), "a;\r\nb;\r\nC");
    EXPECT_EQ(breakAfter("xAyaz", "a", "\n"), "xA\nya\nz");
    EXPECT_EQ(breakAfter("abc", "", "\n"), "abc");
}

// "<#n>" counts characters, not UTF-16 units: a character outside the basic plane is never cut
// in two, and combining marks stay on the line of the letter they belong to.
TEST(LineOperations, WrapByCountCountsCharacters)
{
    const struct
    {
        const char* text;
        const char* answer;
        const char* expected;
    } cases[] = {
        {"😀😀😀", "<#1>", "😀\n😀\n😀"},
        {"a😀bc😀d", "<#2>", "a😀\nbc\n😀d"},
        {"😀ab", "<#3>", "😀ab"},
        {"ő𝄞x𝄞", "<#7>", "ő𝄞x𝄞"},
        {"e\u0301a\u0301b", "<#1>", "e\u0301\na\u0301\nb"}, // a letter with its accent
        {"e\u0301ab", "<#2>", "e\u0301\nab"},               // the accent is counted where it stands
        {"a\u0301\u0302b", "<#1>", "a\u0301\u0302\nb"},     // marks after a cut all follow their letter
        {"ab\u20dd", "<#2>", "ab\u20dd"},                   // an enclosing mark too, at the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrap(QString::fromUtf8(c.text), QString::fromUtf8(c.answer), "\n"), QString::fromUtf8(c.expected))
            << c.text << " " << c.answer;

    // Over a mixed text: the pieces give the text back, each but the last holds n characters
    // and the marks behind them, and none starts with a low surrogate or a mark.
    const QString text = QString::fromUtf8("Tűző😀 ártér e\u0301 𝄞𝄞 a\u0308\u0301z 日本語 👍🏽 ab").repeated(5);
    for (int n = 1; n <= 9; ++n) {
        const QStringList pieces = wrap(text, QStringLiteral("<#%1>").arg(n), "\n").split(QLatin1Char('\n'));
        EXPECT_EQ(pieces.join(QString()), text) << n;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const QList<uint> points = pieces[i].toUcs4();
            ASSERT_FALSE(points.isEmpty()) << n;
            EXPECT_FALSE(QChar::isMark(char32_t(points.first())) || pieces[i].front().isLowSurrogate()) << n;
            qsizetype counted = 0;
            while (counted < points.size() && (counted < n || QChar::isMark(char32_t(points[counted]))))
                ++counted;
            EXPECT_EQ(counted, points.size()) << n << " " << pieces[i].toStdString();
            if (i + 1 < pieces.size()) {
                EXPECT_GE(points.size(), n) << n;
            }
        }
    }
}

TEST(LineOperations, UserInsertsGoWhereTheOperationSays)
{
    const QStringList four{"1", "2", "3", "4"};
    struct Case
    {
        const char* what;
        QStringList lines;
        LineInsert op;
        QStringList expected;
    };
    const Case cases[] = {
        {"every 2 of 4: once, after the second", four, {"2"}, {"1", "2", "X", "3", "4"}},
        {"every 2 of 2: a last line", {"1", "2"}, {"2"}, {"1", "2", "X"}},
        {"every 2 of 6", {"1", "2", "3", "4", "5", "6"}, {"2"}, {"1", "2", "X", "3", "4", "X", "5", "6"}},
        {"every 1", {"1", "2"}, {"1"}, {"1", "X", "2"}},
        {"every -2 counts as 2", four, {"-2"}, {"1", "2", "X", "3", "4"}},
        {"every 5 of 4: never", four, {"5"}, four},
        {"nothing asked: nothing changes", four, {"0"}, four},
        {"line starts and ends", {"a", "b"}, {"0", false, false, true, true}, {"XaX", "XbX"}},
        {"before and after the selection", {"a", "b"}, {"", true, true}, {"Xa", "b", "X"}},
        {"before an empty text", {}, {"", true}, {"X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(insertIntoLines(c.lines, c.op, "X"), c.expected);
    }
}

TEST(LineInsertTable, StoresChangesAndDeletesByName)
{
    LineInsertTable table;
    QSignalSpy added(&table, &LineInsertTable::rowAdded);
    EXPECT_EQ(table.store({"a", "b", "c"}), LineInsertTable::Outcome::Ignored); // fewer than 4 values
    EXPECT_EQ(table.store({"", "x", "0", "0"}), LineInsertTable::Outcome::NameMissing);
    EXPECT_EQ(table.store({"Új", "", "0", "0"}), LineInsertTable::Outcome::TextMissing);
    EXPECT_EQ(table.store({"Új", "", "0", "0"}, true), LineInsertTable::Outcome::Added); // while starting, an empty text is kept
    EXPECT_EQ(table.rowOf("új"), 0);                                                     // the first takes the initial row
    EXPECT_EQ(table.store({"Vessző", ",", "0", "0", "0", "0", "1", "Ctrl+Alt+V", "1"}), LineInsertTable::Outcome::Added);
    EXPECT_EQ(table.rowOf("VESSZŐ"), 1);
    // The same name, in another case, changes that operation instead of adding one.
    EXPECT_EQ(table.store({"vessző", ";", "2", "0"}), LineInsertTable::Outcome::Changed);
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.cell(1, LineInsertTable::Text), ";");
    EXPECT_EQ(table.insertOf(1).everyLines, "2");
    EXPECT_EQ(added.count(), 2);

    // A deleted operation keeps its emptied row; row numbers of the others stay.
    EXPECT_EQ(table.remove("új"), LineInsertTable::Outcome::Deleted);
    EXPECT_EQ(table.remove("új"), LineInsertTable::Outcome::NotFound);
    EXPECT_EQ(table.names(), QStringList{"vessző"});
    EXPECT_EQ(table.rowOf("vessző"), 1);
    EXPECT_EQ(table.records().size(), 1);
    table.store({"Harmadik", "x", "0", "0"});
    EXPECT_EQ(table.rowOf("Harmadik"), 2);
}

TEST(SpecialCodes, CodesResolveToTheirValues)
{
    SpecialCodeSources s;
    s.lineEnd = "\n";
    s.wordAtCaret = [] { return QStringLiteral("szó"); };
    s.selectedText = [] { return QStringLiteral("sel"); };
    s.clipboardText = [] { return QStringLiteral("<#-4>clip"); };
    QStringList asked, bad;
    s.askValue = [&](const QString& context) {
        asked << context;
        return QStringLiteral("v");
    };
    s.badCode = [&](const QString& item) { bad << item; };
    struct Case
    {
        QString item, expected;
    };
    const Case cases[] = {
        {"<#65>x", "Ax"},
        {"a>b<#9>", "a>b\t"},
        {"<#13>", "\n"},
        {"<#-1>", "szó"},
        {"[<#-2>]", "[sel]"},
        {"<#-3>", "v"},
        {"x<#-4>", "x<#-4>clip"}, // an inserted value is not expanded again
        {"<#59><#59>", "<#59><#59>"},
        {"<#abc>", "<#abc>"},
        {"a<#x>b<#65>", "a<#x>b<#65>"},
        {"<#9", "<#9"},
        {"abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        EXPECT_EQ(resolveSpecialCodes(c.item, "Név", s), c.expected);
    }
    EXPECT_EQ(asked, QStringList{"Név"});
    // Whole items of codes that are no number are said and kept: "<#59><#59>" and "<#abc>".
    EXPECT_EQ(bad, (QStringList{"<#59><#59>", "<#abc>"}));
}

} // namespace
