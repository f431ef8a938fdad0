// The text services behind the edit commands: accented letters, the text-change pairs, the
// insert-text modifier, the texts of one style and the clipboard history.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>

#include "editor/commands/AccentConverter.h"
#include "editor/commands/ClipboardHistory.h"
#include "editor/commands/InsertModifierPage.h"
#include "editor/commands/InsertTextModifier.h"
#include "editor/commands/StyleTextCollector.h"
#include "editor/commands/SystemClipboardWatcher.h"
#include "editor/commands/TextChangeTable.h"

namespace {
// The case tables hold accented letters as UTF-8 bytes in const char*. Reading them as Latin-1
// would turn the two bytes of "ő" into two characters, and no accent case could match.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}
} // namespace

// Modes 1 and 2 are a pair, letters to entities and back, and so are 3 and 4 with the
// letter-and-sign notation. Mode 5 drops the accents and has no way back: "Ő" and "Ó" both end as
// "O". A mode outside 1 to 5, here 0 and 6, hands the text back unchanged.
TEST(AccentConverter, ModesTurnLettersIntoEntitiesNotationAndPlainLetters)
{
    struct Case
    {
        int mode;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        // ő and ű are no Latin-1 letters: numeric references, never the entities of õ and û.
        {1, "Őű", "&#336;&#369;"},
        {1, "árvíztűrő tükörfúrógép", "&aacute;rv&iacute;zt&#369;r&#337; t&uuml;k&ouml;rf&uacute;r&oacute;g&eacute;p"},
        {2, "&#336;&#369;", "Őű"},
        {2, "&Odblac;&udblac;", "Őű"},
        // The entities of õ and û stay what they are; so do entities in other letter case.
        {2, "&otilde;&ucirc;&AACUTE;", "&otilde;&ucirc;&AACUTE;"},
        {3, "Ő ű á Ö", "O\" u\" a' O:"},
        {4, "O\" u\" a' O:", "Ő ű á Ö"},
        {4, "o'clock", "óclock"}, // every occurrence, also where it was not meant
        {5, "Őű", "Ou"},
        {5, "ÁÉÍÓÚÖŐÜŰ", "AEIOUOOUU"},
        {0, "Őű", "Őű"},
        {6, "Őű", "Őű"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccentConverter::convert(c.mode, u(c.in)), u(c.out)) << c.mode << " " << c.in;
}

TEST(AccentConverter, EntitiesDecodeBackToTheLettersInPython)
{
    // An outside HTML decoder reads our entities as the same letters.
    const QString entities = AccentConverter::convert(1, u("Őű"));
    QProcess py;
    // The arguments go to the process as a list and not through a shell, so the "&", "#" and ";"
    // of the entities arrive unchanged in sys.argv[1]. The script writes encoded bytes to the raw
    // output buffer, so the result does not depend on the locale's encoding.
    py.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import html,sys; sys.stdout.buffer.write(html.unescape(sys.argv[1]).encode())"), entities});
    // A machine without the interpreter skips the test instead of failing it, since the converter
    // itself is not at fault.
    if (!py.waitForStarted())
        GTEST_SKIP() << "python3 is not installed";
    // The output is read only after the process has ended; reading earlier could give an empty or
    // cut text.
    ASSERT_TRUE(py.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()), u("Őű"));
}

TEST(TextChangeTable, PairsAreIdentifiedByTheirFindListAndUpdatedInPlace)
{
    TextChangeTable table;
    table.load({TextChangeTable::builtinPair()});
    ASSERT_EQ(table.rowCount(), 2); // row 0 holds no pair
    // The caption is the find list, " > " and the replacement list. Here the first ">" and the "<"
    // belong to the find list, and the ">" between the blanks is the caption's own.
    EXPECT_EQ(table.caption(1), QStringLiteral(">|< > &gt;|&lt;"));
    // The find list is already in row 1, so add refuses the pair with -1. An accepted pair returns
    // its row number, which is 2 for the next one because rows count from 1.
    EXPECT_EQ(table.add(TextChangeTable::builtinPair()), -1);
    EXPECT_EQ(table.add({QStringLiteral("a"), QStringLiteral("b")}), -1); // fewer than three texts
    // An empty find list is refused too, even when the record has enough texts.
    EXPECT_EQ(table.add({QString(), QStringLiteral("b"), QStringLiteral("0")}), -1);
    EXPECT_EQ(table.add({QStringLiteral("a;b"), QStringLiteral("b;a"), QStringLiteral("1"), QString(), QStringLiteral("0")}), 2);
    EXPECT_EQ(table.cell(2, TextChangeTable::Separator), QStringLiteral(";")); // the default separator
    // A row outside the table reads as an empty text, so a caller need not check the row first.
    EXPECT_EQ(table.cell(9, 0), QString());

    // An update record starts with the row number as text and the caption, and the texts after
    // these two are the fields that follow the lists. The find list is therefore not part of the
    // change and must still read "a;b" afterwards.
    EXPECT_TRUE(table.update({QStringLiteral("2"), table.caption(2), QStringLiteral("0"), QStringLiteral("Ctrl+Space"), QStringLiteral("1"),
                              QStringLiteral(";")}));
    EXPECT_EQ(table.cell(2, TextChangeTable::Shortcut), QStringLiteral("Ctrl+Space"));
    EXPECT_EQ(table.cell(2, TextChangeTable::Find), QStringLiteral("a;b"));
    // Rows that do not exist, past the end or negative, are refused, and the record count below
    // shows that they add nothing either.
    EXPECT_FALSE(table.update({QStringLiteral("5"), QString()}));
    EXPECT_FALSE(table.update({QStringLiteral("-1"), QString()}));
    // records() leaves out row 0, so two pairs give 2 here, while rowCount() counted that row as
    // well.
    EXPECT_EQ(table.records().size(), 2);
}

TEST(TextChangeTable, ApplyReplacesPairwiseInListOrder)
{
    TextChangeTable table;
    // The older built-in pair (">" to "&lt;") is mended on load. Codes resolve through the
    // resolver given, here one that knows "<#59>" alone.
    const TextChangeTable::ItemResolver resolve = [](const QString& item, const QString&) {
        // An item the resolver does not know must come back as it is. An empty result would wipe
        // ordinary items such as "a" or "$tab$" from the lists.
        return item == QLatin1String("<#59>") ? QStringLiteral(";") : item;
    };
    // The third text of a record is the case switch: "1" in row 2 makes "a" differ from "A", "0"
    // in row 3 lets "x" also match "X". Row 4 uses "," as its separator, and its "<#59>" stands
    // for ";" once resolved.
    table.load(
        {{QStringLiteral(">|<"), QStringLiteral("&lt;|&gt;"), QStringLiteral("0"), QString(), QStringLiteral("1"), QStringLiteral("|")},
         {QStringLiteral("a;b"), QStringLiteral("b;c"), QStringLiteral("1"), QString(), QStringLiteral("1"), QString()},
         {QStringLiteral("x;Y;"), QStringLiteral("1"), QStringLiteral("0"), QString(), QStringLiteral("1"), QStringLiteral(";")},
         {QStringLiteral("$tab$,<#59>"), QStringLiteral("$space$,:"), QStringLiteral("0"), QString(), QStringLiteral("1"),
          QStringLiteral(",")},
         {QStringLiteral("a"), QStringLiteral("1;2"), QStringLiteral("0"), QString(), QStringLiteral("1"), QString()}});
    struct Case
    {
        int row;
        const char* in;
        const char* out;
        bool valid;
    };
    // Row 2 turns "abBA" into "bbBA" by a to b, then into "ccBA" by b to c; the capitals stay. In
    // row 3 the x's become "1", "y" and "Y" find no second replacement and vanish, and the empty
    // item after the last ";" changes nothing.
    const Case cases[] = {
        {1, "<b>", "&lt;b&gt;", true}, {2, "abBA", "ccBA", true}, // later pairs see the earlier results; case kept
        {3, "XxyY", "11", true},                                  // no replacement deletes; case ignored
        {4, "\tx;", "  x:", true},                                // tab and codes, with the given tab size
        {5, "a", "a", false},                                     // more replacements than finds: nothing changes
        {9, "a", "a", false},
    };
    for (const Case& c : cases) {
        // The flag starts as the opposite of the expected value, so the check fails if apply
        // leaves it unwritten.
        bool valid = !c.valid;
        EXPECT_EQ(table.apply(c.row, QString::fromUtf8(c.in), &valid, 2, resolve), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(valid, c.valid) << c.in;
    }
}

TEST(InsertTextModifier, PutsResolvedTextsAroundEveryLine)
{
    // The four values are the switch and text for the front of a line, then the switch and text
    // for its end. "<#45>" is the character with code 45, a "-".
    InsertTextModification m{true, QStringLiteral("<#45> "), true, QStringLiteral("<br>")};
    // The line ends of the input are replaced by the one from the codes, CRLF by default. The "\n"
    // after "b" ends the last line and does not begin a third, empty one. With the second argument
    // true, the last line gets no line end.
    EXPECT_EQ(m.apply(QStringLiteral("a\nb\n"), false), QStringLiteral("- a<br>\r\n- b<br>\r\n"));
    EXPECT_EQ(m.apply(QStringLiteral("a\r\nb"), true), QStringLiteral("- a<br>\r\n- b<br>"));
    SpecialCodeSources lf;
    lf.lineEnd = QStringLiteral("\n");
    EXPECT_EQ(m.apply(QStringLiteral("a"), false, lf), QStringLiteral("- a<br>\n"));
    m.beforeOn = false;
    EXPECT_EQ(m.apply(QStringLiteral("a"), true), QStringLiteral("a<br>"));
    // An empty text has no line to put anything around, so "<br>" is not inserted although its
    // switch is on.
    EXPECT_EQ(m.apply(QString(), true), QString());
}

TEST(InsertTextModifier, ResolvesTheSharedCodesOncePerInsert)
{
    // The codes mean what they mean in the replacement lists: "<#13>" is the document's line
    // end, the negative ones take values from the editor, the clipboard or the user.
    int asked = 0;
    SpecialCodeSources codes;
    codes.lineEnd = QStringLiteral("\n");
    // The answer carries a running number, so a second question for the second line would show as
    // "v2" there. "v1" in both lines proves that the value is fetched once and reused.
    codes.askValue = [&asked](const QString&) { return QStringLiteral("v%1").arg(++asked); };
    // The clipboard text looks like a code itself. If resolved texts were scanned again, it would
    // be replaced by its own content over and over.
    codes.clipboardText = [] { return QStringLiteral("<#-4>"); };
    InsertTextModification m{true, QStringLiteral("<#-3>:"), true, QStringLiteral("<#13>")};
    // The first line ends in two "\n": one from the "<#13>" after the line and one that separates
    // the lines. The last line has only the one from "<#13>".
    EXPECT_EQ(m.apply(QStringLiteral("a\nb"), true, codes), QStringLiteral("v1:a\n\nv1:b\n"));
    EXPECT_EQ(asked, 1);
    m = {true, QStringLiteral("[<#-4>]"), true, QStringLiteral("<#abc>")};
    EXPECT_EQ(m.apply(QStringLiteral("x"), true, codes), QStringLiteral("[<#-4>]x<#abc>")) << "a clipboard code is not expanded again";
}

TEST(InsertTextModifier, PageSwitchesOnWhatIsTypedAndClosesByItsForm)
{
    InsertModifierPage page;
    // The widgets are found by object name. A renamed widget gives a null pointer here and a crash
    // further down, not a failed expectation.
    auto* before = page.findChild<QComboBox*>(QStringLiteral("lstinserttextmod1"));
    auto* beforeOn = page.findChild<QCheckBox*>(QStringLiteral("chk_inserttextmod1"));
    auto* cancel = page.findChild<QPushButton*>(QStringLiteral("btncancel"));
    QList<bool> closed;
    QObject::connect(&page, &InsertModifierPage::finished, [&closed](bool keep) { closed << keep; });
    page.setModification({false, QStringLiteral("> "), false, QString()});
    EXPECT_FALSE(beforeOn->isChecked()); // filling is no typing
    before->setEditText(QStringLiteral("- "));
    EXPECT_TRUE(beforeOn->isChecked());
    beforeOn->setChecked(false);

    page.prepare(InsertModifierPage::Form::Ask);
    // In the Ask form this button discards and reports false, and btnok reports true. In the Edit
    // form the same button reports true, which gives the order false, true, true checked below.
    cancel->click();
    page.findChild<QPushButton*>(QStringLiteral("btnok"))->click();
    // The editing form's one button keeps the texts.
    page.prepare(InsertModifierPage::Form::Edit);
    cancel->click();
    EXPECT_EQ(closed, (QList<bool>{false, true, true}));
    EXPECT_EQ(before->itemText(0), QStringLiteral("- "));
    EXPECT_FALSE(page.modification().beforeOn) << "remembering a text does not switch it on";
}

namespace {
// "{...}" marks the characters of the collected style; the braces are no text.
struct Styled
{
    QStringList lines;
    // One flag for each character of the line with the same index, both counted from 0.
    QList<QList<bool>> in;
};
Styled styled(const QStringList& marked)
{
    Styled s;
    for (const QString& m : marked) {
        QString line;
        QList<bool> flags;
        bool inside = false;
        for (QChar c : m) {
            // A brace only switches the state and is skipped before both appends, so text and
            // flags keep equal length. "x{c1}y" gives "xc1y" with the flags no, yes, yes, no.
            if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
                inside = c == QLatin1Char('{');
                continue;
            }
            line += c;
            flags.append(inside);
        }
        s.lines.append(line);
        s.in.append(flags);
    }
    return s;
}
StyleTextResult collect(const Styled& s, const StyleTextOptions& o)
{
    // The collector asks with line and column counted from 1, the lists count from 0. value()
    // answers false for a column past the end of a line, where the index operator would stop the
    // program.
    return StyleTextCollector::collect(
        s.lines, [&](int line, int column) { return s.in[line - 1].value(column - 1); }, o);
}
} // namespace

TEST(StyleTextCollector, GroupingsNumberingAndSeparators)
{
    const Styled s = styled({QStringLiteral("x{c1}y{c2}"), QStringLiteral("plain"), QStringLiteral("{c3}z")});
    using G = StyleTextOptions::Grouping;
    StyleTextOptions perLine;
    perLine.numbering = true;
    EXPECT_EQ(collect(s, perLine).text, QStringLiteral("1|c1 c2 \r\n3|c3 \r\n"));
    StyleTextOptions each;
    each.grouping = G::EachPiece;
    // Each piece gets its own line with the separator behind it, also after the last one, but no
    // line end follows at the end.
    EXPECT_EQ(collect(s, each).text, QStringLiteral("c1 \r\nc2 \r\nc3 "));
    each.separatorOn = false;
    EXPECT_EQ(collect(s, each).text, QStringLiteral("c1\r\nc2\r\nc3"));
    StyleTextOptions together;
    together.grouping = G::RunTogether;
    together.pieceSeparator = QStringLiteral(",");
    // The pieces of one line join directly and the separator stands between the source lines.
    EXPECT_EQ(collect(s, together).text, QStringLiteral("c1c2,c3")); // no separator at the end
    // The count is of pieces, not of the two lines they come from.
    EXPECT_EQ(collect(s, together).pieces, 3);
}

TEST(StyleTextCollector, RemovalEmptiesLinesThatHeldOnlyThePieces)
{
    const Styled s = styled({QStringLiteral("a{/*x*/}b"), QStringLiteral("{//only}"), QStringLiteral("c")});
    StyleTextOptions o;
    o.remove = true;
    // A line emptied by the removal stays as an empty line. Dropping it would shift the lines
    // below it.
    EXPECT_EQ(collect(s, o).lines, (QStringList{QStringLiteral("ab"), QString(), QStringLiteral("c")}));
}

TEST(StyleTextCollector, OptionTextHoldsTheChoicesInEightCharacters)
{
    StyleTextOptions o;
    o.toClipboard = true;
    o.numbering = true;
    EXPECT_EQ(o.toText(), QStringLiteral("11   11|"));
    StyleTextOptions e;
    e.grouping = StyleTextOptions::Grouping::EachPiece;
    e.pieceSeparator = QStringLiteral(";x");
    e.separatorOn = false;
    e.remove = true;
    e.toDisplay = false;
    // A choice that is off is written as a blank. The separator has room for one character, so
    // ";x" is stored as ";" and also reads back as ";".
    EXPECT_EQ(e.toText(), QStringLiteral("  12;  |"));
    const StyleTextOptions back = StyleTextOptions::fromText(e.toText());
    EXPECT_EQ(back.grouping, StyleTextOptions::Grouping::EachPiece);
    EXPECT_TRUE(back.remove);
    EXPECT_FALSE(back.toDisplay);
    EXPECT_EQ(back.pieceSeparator, QStringLiteral(";"));
}

TEST(ClipboardHistory, NewestFirstWithoutDuplicatesWithinTheLimit)
{
    ClipboardHistory h;
    h.setLimit(3);
    for (const char* t : {"one", "two", "three", "four"})
        EXPECT_TRUE(h.recordProgramCopy(QString::fromLatin1(t)));
    // With a limit of 3 the fourth copy pushes out "one", the oldest.
    EXPECT_EQ(h.items(), (QStringList{"four", "three", "two"}));
    // A text already in the list moves to the front instead of appearing twice.
    h.recordProgramCopy(QStringLiteral("two"));
    EXPECT_EQ(h.items(), (QStringList{"two", "four", "three"}));
    EXPECT_FALSE(h.recordProgramCopy(QString()));
    // With the system source the editor's copies come through the desktop clipboard only.
    h.setSource(ClipboardHistory::Source::SystemCopies);
    EXPECT_FALSE(h.recordProgramCopy(QStringLiteral("five")));
    EXPECT_TRUE(h.recordSystemCopy(QStringLiteral("five")));
    // Lowering the limit cuts the list at once, not at the next copy.
    h.setLimit(1);
    EXPECT_EQ(h.items(), (QStringList{"five"}));
    // A limit of 0 means no limit: the 50 copies join the one item left, which makes 51.
    h.setLimit(0);
    for (int i = 0; i < 50; ++i)
        h.recordSystemCopy(QString::number(i));
    EXPECT_EQ(h.items().size(), 51);
}

TEST(SystemClipboardWatcher, RecordsDesktopCopiesButNoSecrets)
{
    ClipboardHistory h;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The watcher writes into the history, so the history is declared first and outlives it.
    SystemClipboardWatcher watcher(h, clipboard);
    clipboard->setText(QStringLiteral("ignored while the program's copies are the source"));
    // The slot is called by hand, so the result does not depend on when the platform reports a
    // clipboard change.
    watcher.clipboardChanged();
    EXPECT_TRUE(h.items().isEmpty());

    h.setSource(ClipboardHistory::Source::SystemCopies);
    clipboard->setText(QStringLiteral("hello"));
    watcher.clipboardChanged();
    ASSERT_FALSE(h.items().isEmpty());
    EXPECT_EQ(h.items().first(), QStringLiteral("hello"));

    // The clipboard takes ownership of the data in setMimeData, so it must not be deleted here.
    auto* secret = new QMimeData;
    secret->setText(QStringLiteral("hunter2"));
    // Password managers mark their copies with this format. The text is on the clipboard like any
    // other, and only the mark keeps it out of the history.
    secret->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
    clipboard->setMimeData(secret);
    watcher.clipboardChanged();
    EXPECT_FALSE(h.items().contains(QStringLiteral("hunter2")));
}
