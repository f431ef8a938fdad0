// The line operations, the user's line inserts and the conversions on the documents of a window
// host, and as steps of a text-operation set.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "../documents/DocumentsHostTestSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/commands/CommandIds.h"
#include "core/operations/UserOperationRun.h"
#include "editor/contextmenu/UsedActionsHistory.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/commands/TextChangeMenu.h"
#include "editor/commands/TextChangeTable.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "editor/contextmenu/UsedActionsHistory.h"
#include "textops/lineops/LineOperationsFeature.h"
#include "textops/lineops/ReplacementListCommands.h"
#include "textops/textsets/TextOperationSets.h"

namespace {

struct LineOperationsFeatureTest : DocumentsHostTest
{
    FakeCommandNames names;
    ContextMenuHost menus{&host.window, host.registry, host.activeDocument()};
    QVector<QStringList> rows;
    std::unique_ptr<LineOperationsFeature> feature;
    DocEditor* e = nullptr;

    void SetUp() override
    {
        feature = std::make_unique<LineOperationsFeature>(host, names, host.documents().tabs(), menus.history(), rows);
        e = host.editorAt(-1);
        ASSERT_NE(e, nullptr);
        e->buffer().setLineEndMode(LineEnd::LF);
    }
    QAction* action(ActionId name) { return host.registry.actionToPlace(name); }
    void run(ActionId name)
    {
        QAction* a = action(name);
        ASSERT_NE(a, nullptr) << name.name;
        a->trigger();
    }
    void select(BufferCoord from, BufferCoord to)
    {
        e->setBlockBegin(from);
        e->setBlockEnd(to);
    }
};

TEST_F(LineOperationsFeatureTest, CaretLinesDuplicateAndMoveWithinTheDocument)
{
    e->buffer().setText("one\ntwo\nthree");
    e->setCaretXY({2, 1});
    run(cmd::mi_text23); // up on the first line: nothing
    EXPECT_EQ(e->buffer().text(), "one\ntwo\nthree");
    run(cmd::mi_text24);
    EXPECT_EQ(e->buffer().text(), "two\none\nthree");
    EXPECT_EQ(e->caretXY(), (BufferCoord{2, 2})); // the caret follows its line
    e->setCaretXY({1, 3});
    run(cmd::mi_text24); // down on the last line: nothing
    EXPECT_EQ(e->buffer().text(), "two\none\nthree");
    run(cmd::mi_text23);
    EXPECT_EQ(e->buffer().text(), "two\nthree\none");
    e->undo(); // one undo step
    EXPECT_EQ(e->buffer().text(), "two\none\nthree");

    e->buffer().setText("a\n\nb");
    e->setCaretXY({1, 2});
    run(cmd::mi_text21); // an empty line is duplicated too
    EXPECT_EQ(e->buffer().text(), "a\n\n\nb");
    e->buffer().setText("abc\nd");
    e->setCaretXY({3, 1});
    run(cmd::mi_text21);
    EXPECT_EQ(e->buffer().text(), "abc\nabc\nd");
    EXPECT_EQ(e->caretXY(), (BufferCoord{3, 2}));
    EXPECT_FALSE(e->selAvail());
}

TEST_F(LineOperationsFeatureTest, TextOperationsWorkOnTheSelectionOrTheWholeDocument)
{
    // Nothing selected: the whole document, and the new text stays selected.
    e->buffer().setText("b\nA\na");
    e->setCaretXY({1, 2});
    run(cmd::mi_text22);
    EXPECT_EQ(e->buffer().text().toLower(), "a\na\nb");
    EXPECT_EQ(e->selText(), e->buffer().text());
    // A selection that ends at the start of a line keeps its final line break.
    e->buffer().setText("c\n\nb\n\nz");
    select({1, 1}, {1, 4});
    run(cmd::mi_text25);
    EXPECT_EQ(e->buffer().text(), "c\nb\n\nz");
    select({1, 1}, {1, 3});
    run(cmd::mi_text26);
    EXPECT_EQ(e->buffer().text(), "cb\n\nz");
    e->buffer().setText("  a  \n b");
    run(cmd::mi_text262);
    EXPECT_EQ(e->buffer().text(), "ab");
    e->buffer().setText(" a \nb ");
    run(cmd::mi_text263);
    EXPECT_EQ(e->buffer().text(), " a b "); // one blank after each line, the last too
    e->buffer().setText(" a \n\tb ");
    run(cmd::mi_text28);
    EXPECT_EQ(e->buffer().text(), "a \nb ");
    run(cmd::mi_text29);
    EXPECT_EQ(e->buffer().text(), "a\nb");
    action(cmd::Action4)->trigger(); // the second join command
    EXPECT_EQ(e->buffer().text(), "ab");

    // Nothing to work on: said once, nothing changes.
    e->buffer().setText(QString());
    messages.shown.clear();
    run(cmd::mi_text22);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, nrv::texts().general(253));
    // A read-only document: nothing at all.
    e->buffer().setText("b\na");
    e->setReadOnly(true);
    run(cmd::mi_text22);
    EXPECT_EQ(e->buffer().text(), "b\na");
    e->setReadOnly(false);
}

TEST_F(LineOperationsFeatureTest, ConversionsTakeTheSelectionOrTheWordAtTheCaret)
{
    e->buffer().setText("alma körte");
    e->setCaretXY({8, 1});
    run(cmd::mi_text61);
    EXPECT_EQ(e->buffer().text(), "alma KÖRTE");
    EXPECT_EQ(e->caretXY(), (BufferCoord{8, 1})); // back where it was
    select({1, 1}, {5, 1});
    messages.tips.clear();
    run(cmd::mi_text623);
    EXPECT_EQ(e->buffer().text(), "YWxtYQ== KÖRTE");
    EXPECT_EQ(e->selText(), "YWxtYQ==");
    // Ctrl would have kept the selection: said as a tip.
    EXPECT_TRUE(std::any_of(messages.tips.begin(), messages.tips.end(), [](const TipRequest& t) { return t.number == 28; }));
    // A number that is none: the invalid-value box, the text stays.
    select({1, 1}, {9, 1});
    messages.shown.clear();
    run(cmd::mi_text624);
    EXPECT_EQ(e->buffer().text(), "YWxtYQ== KÖRTE");
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.contains("„YWxtYQ==” nem egész szám"));
    // Words are no hexadecimal codes: they stay, and why is said.
    e->buffer().setText("alma körte");
    select({1, 1}, {11, 1});
    messages.shown.clear();
    run(cmd::mi_text611);
    EXPECT_EQ(e->buffer().text(), "alma körte");
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.contains("nem hexadecimális kód: „alma”"));
    // A conversion that changes nothing leaves the document unmodified, and says so.
    e->setModified(false);
    run(cmd::mi_text62);
    EXPECT_EQ(e->buffer().text(), "alma körte");
    EXPECT_FALSE(e->modified());
    EXPECT_TRUE(messages.shown.last().text.contains("nem változott"));
    // The formula conversion carries the formula command's caption.
    EXPECT_EQ(action(cmd::mi_text621)->text(), "Képlet kiértékelés");
    // Case changes stand in the operations menu before "Sorműveletek" too.
    const QList<QAction*> items = host.registry.menu(cmd::menu::mi_operationsmenu)->actions();
    const qsizetype lines = items.indexOf(host.registry.menu(cmd::menu::mi_text2)->menuAction());
    ASSERT_GE(lines, 3);
    EXPECT_EQ(items[lines - 3], action(cmd::mi_text61));
    EXPECT_EQ(items[lines - 1], action(cmd::mi_text63));
}

// The used-actions history runs a line insert again through the feature's own lookup, and finds
// nothing once the feature is gone.
TEST_F(LineOperationsFeatureTest, HistoryRunsALineInsertAgain)
{
    feature->contributeMenus(menus);
    ASSERT_TRUE(feature->storeLineInsert({"Vessző", ",", "0", "0", "0", "0", "1", "", "1"}));
    EXPECT_EQ(menus.findAutoMenuItem("acttxt20"), feature->lineInsertAction(0));
    EXPECT_EQ(menus.findAutoMenuItem("acttxt21"), nullptr);
    e->buffer().setText("a\nb");
    menus.runHistoryEntry({QString(), QStringLiteral("acttxt20"), 0});
    EXPECT_EQ(e->buffer().text(), "a,\nb,");
    feature.reset();
    EXPECT_EQ(menus.findAutoMenuItem("acttxt20"), nullptr);
}

TEST_F(LineOperationsFeatureTest, UserLineInsertsHaveActionsMenuItemsAndSteps)
{
    ASSERT_TRUE(feature->storeLineInsert({"Vessző", ",", "0", "0", "0", "0", "1", "Ctrl+Alt+V", "1"}));
    QAction* a = feature->lineInsertAction(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->objectName(), "acttxt20");
    EXPECT_EQ(a->shortcut(), QKeySequence("Ctrl+Alt+V"));
    EXPECT_EQ(rows.size(), 1); // the settings rows follow
    QMenu* menu = host.registry.menu(cmd::menu::mi_text2);
    QAction* item = menu->actions().last();
    EXPECT_EQ(item->text(), "Vessző");
    EXPECT_TRUE(item->isVisible());

    e->buffer().setText("a\nb");
    a->trigger();
    EXPECT_EQ(e->buffer().text(), "a,\nb,");
    EXPECT_EQ(menus.history().entries().value(0), "acttxt20");

    // Hidden from the menu, the action still works; a built-in caption is refused.
    ASSERT_TRUE(feature->storeLineInsert({"vessző", ";", "0", "0", "0", "0", "1", "", "0"}));
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(feature->table().rowCount(), 1);
    messages.shown.clear();
    EXPECT_FALSE(feature->storeLineInsert({"Rendezés", "x", "0", "0", "0", "0", "1", "", "1"}));
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_FALSE(feature->storeLineInsert({"Üres", "", "0", "0"}));

    // As steps of a set: stored action names become steps while their action exists.
    const auto step = [this](const QString& line) {
        return TextOperationSets::stepFromLine(line, {}, [this](const QString& n) { return feature->actionStep(n); });
    };
    EXPECT_EQ(step("acttxt20"), (TextSetStep{"vessző", "acttxt20", "A"}));
    EXPECT_EQ(step("mi_text22"), (TextSetStep{"Rendezés (karakteres)", "mi_text22", "2"}));
    EXPECT_EQ(step("mi_text61"), (TextSetStep{"Nagy betűk", "mi_text61", "2"}));
    EXPECT_EQ(step("mi_text6sub1"), std::nullopt);
    EXPECT_EQ(step("mi_text99"), std::nullopt);
    EXPECT_EQ(feature->conversions().size(), 24);
    QStringList palette;
    for (const TextSetStep& s : feature->lineOperations())
        palette << s.code;
    EXPECT_EQ(palette,
              (QStringList{"mi_text22", "mi_text25", "mi_text26", "mi_text261", "mi_text262", "mi_text27", "mi_text28", "mi_text29"}));
    EXPECT_EQ(feature->userLineInserts().size(), 1);

    // Deleted: its step is dropped and its shortcut goes with its action.
    ASSERT_TRUE(feature->removeLineInsert("Vessző"));
    EXPECT_EQ(step("acttxt20"), std::nullopt);
    EXPECT_EQ(feature->lineInsertAction(0), nullptr);
    EXPECT_TRUE(rows.isEmpty());
}

class ForwardingRunHost : public TextSetRunHost
{
public:
    explicit ForwardingRunHost(LineOperationsFeature& f) : m_feature(f) {}
    bool replayOperation(const QString&) override { return false; }
    int replacementRows() const override { return 0; }
    QString replacementCaption(int) const override { return {}; }
    QString applyReplacement(int, const QString& text) const override { return text; }
    void setHistoryRecording(bool on) override { m_recording = on; }
    bool historyRecording() const override { return m_recording; }
    void runActionStep(const QString& name) override { m_feature.runActionStep(name); }

private:
    LineOperationsFeature& m_feature;
    bool m_recording = true;
};

TEST_F(LineOperationsFeatureTest, ASetChainsLineOperationsAndConversionsOnItsText)
{
    ForwardingRunHost host(*feature);
    e->buffer().setText("untouched");
    const QList<TextSetStep> steps{{"Rendezés (karakteres)", "mi_text22", "2"},
                                   {"A sorvégi soremelések eltávolítása", "mi_text26", "2"},
                                   {"Nagy betűk", "mi_text61", "2"}};
    EXPECT_EQ(TextSetRunner::run(steps, "b\na\n", host), "AB");
    ASSERT_TRUE(feature->storeLineInsert({"Keret", "*", "1", "1", "1", "0", "0", "", "1"}));
    EXPECT_EQ(TextSetRunner::run({{"Keret", "acttxt20", "A"}, {"", "mi_text610", "2"}}, "x\ny", host),
              " 2A 78 0D 0A\n 2A 0D 0A\n 79 0D 0A\n 2A 0D 0A");
    // Caret-line commands do nothing on a set's text; the document was never touched.
    EXPECT_EQ(TextSetRunner::run({{"", "mi_text21", "2"}}, "x", host), "x");
    EXPECT_EQ(e->buffer().text(), "untouched");
    EXPECT_EQ(nrv::userOperationRun().mode, 0);
}

// The pairs of "Csere" on the active document.
TEST_F(LineOperationsFeatureTest, ReplacementPairsRunOnTheSelectionOrTheCaretLineInOneUndoStep)
{
    TextChangeTable table;
    table.load({TextChangeTable::builtinPair(),
                {"x;<#13>", "y;<#59>", "1", "", "1", ";"},
                {"a", "b;c", "0", "", "1", ";"},
                {"q", "<#13>", "1", "", "1", ";"}});
    QMenu menu;
    TextChangeMenu items(table, &menu, &host.window);
    UsedActionsHistory& history = menus.history();
    ReplacementListCommands commands(table, items, host.documents().tabs(), history, host, names);

    // Nothing selected: the caret's line only; the caret and the view come back.
    e->buffer().setText("<a>\n<b>\n<c>");
    e->setCaretXY({2, 2});
    items.item(1)->trigger();
    EXPECT_EQ(e->buffer().text(), "<a>\n&lt;b&gt;\n<c>");
    EXPECT_EQ(e->caretXY(), (BufferCoord{2, 2}));
    EXPECT_FALSE(e->selAvail());
    EXPECT_EQ(history.entries().value(0), "acttxt11");
    e->undo();
    EXPECT_EQ(e->buffer().text(), "<a>\n<b>\n<c>");

    // A selection: the result is selected; "<#13>" is the document's own line end.
    e->buffer().setText("x1\nx2\nX3");
    select({1, 1}, {3, 3});
    items.item(2)->trigger();
    EXPECT_EQ(e->buffer().text(), "y1;y2;X3");
    EXPECT_EQ(e->selText(), "y1;y2;X3");
    e->undo();
    EXPECT_EQ(e->buffer().text(), "x1\nx2\nX3");

    // A fixed pair, by its menu item.
    e->buffer().setText("it's");
    e->selectAll(true);
    menu.actions()[2]->trigger(); // "' > '\\"
    EXPECT_EQ(e->buffer().text(), "it'\\s");
    EXPECT_EQ(history.entries().value(0), "_mitext1auto3");

    // Nothing to replace: said on the information bar.
    e->buffer().setText("abc");
    e->selectAll(true);
    items.item(1)->trigger();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains("nincs mit cserélni"));
    messages.shown.clear();

    // More replacements than finds: said, nothing changes.
    e->buffer().setText("a");
    e->selectAll(true);
    items.item(3)->trigger();
    EXPECT_EQ(e->buffer().text(), "a");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].kind, "info");

    // While a set runs, the pair works on the run text and the document stays.
    nrv::userOperationRun().mode = 2;
    nrv::userOperationRun().sourceText = "<p>";
    commands.run(-1, ">|< > &gt;|&lt;", false);
    EXPECT_EQ(nrv::userOperationRun().sourceText, "&lt;p&gt;");
    nrv::userOperationRun().mode = 0;
    EXPECT_EQ(e->buffer().text(), "a");

    // A line break the pair leaves at the end is dropped, unless the selection ran to the start
    // of a line; the caret's line never gains one.
    e->buffer().setText("pq\nr");
    select({1, 1}, {3, 1});
    items.item(4)->trigger();
    EXPECT_EQ(e->buffer().text(), "p\nr");
    e->buffer().setText("pq\nr");
    e->setCaretXY({1, 1});
    items.item(4)->trigger();
    EXPECT_EQ(e->buffer().text(), "p\nr");
    e->buffer().setText("qq\nr");
    select({1, 1}, {1, 2});
    items.item(4)->trigger();
    EXPECT_EQ(e->buffer().text(), "\n\n\nr");
}

// A line operation works on whole lines: a selection starting or ending inside a line takes that
// line, one ending at the start of a line leaves it out. A part of one line, a text with no number
// for a number conversion, and a command with nothing to do each say why, and the text stays.
TEST_F(LineOperationsFeatureTest, LineCommandsTakeWholeLinesAndSayWhyNothingChanged)
{
    const QString list = "<ul>\n  <li>körte</li>\n  <li>alma</li>\n  <li>szilva</li>\n</ul>";
    // Home (the first non-blank) on the first item, Shift+Down three times: "</ul>" is split no more.
    e->buffer().setText(list);
    select({3, 2}, {3, 5});
    run(cmd::mi_text22);
    QStringList lines = e->buffer().text().split('\n'), had = list.split('\n');
    lines.sort();
    had.sort();
    EXPECT_EQ(lines, had);

    const struct
    {
        ActionId command;
        QString text;
        BufferCoord from, to; // the same: nothing selected, the caret there
        QString expected;
        int says; // the message shown, -1: none asked
    } cases[] = {
        {cmd::mi_text22, "b x\na y\nc", {3, 1}, {2, 2}, "a y\nb x\nc", -1},
        {cmd::mi_text22, "c\nb\na", {1, 1}, {1, 3}, "b\nc\na", -1}, // the line at the selection's end stays out
        {cmd::mi_text28, "  x\n  y", {3, 1}, {2, 2}, "x\ny", -1},
        {cmd::mi_text263, "a \nb\nc", {1, 1}, {2, 2}, "a b \nc", -1},
        {cmd::mi_text263, "alma körte", {1, 1}, {5, 1}, "alma körte", 182}, // no second blank after "alma"
        {cmd::mi_text22, "b a", {1, 1}, {2, 1}, "b a", 182},
        {cmd::mi_text22, "a\nb", {1, 1}, {1, 1}, "a\nb", 181},
        {cmd::mi_text29, "a\nb", {1, 1}, {1, 1}, "a\nb", 181},
        {cmd::mi_text23, "a\nb", {1, 1}, {1, 1}, "a\nb", 184},
        {cmd::mi_text24, "a\nb", {1, 2}, {1, 2}, "a\nb", 184},
        {cmd::mi_text616, "tükörfúrógép", {1, 1}, {13, 1}, "tükörfúrógép", 183},
        {cmd::mi_text617, "tükörfúrógép", {1, 1}, {13, 1}, "tükörfúrógép", 183},
        {cmd::mi_text620, "Árvíztűrő", {1, 1}, {10, 1}, "Árvíztűrő", 183},
        {cmd::mi_text612, "alma", {1, 1}, {5, 1}, "alma", 183},
        {cmd::mi_text616, "fúró FF00", {1, 1}, {10, 1}, "fúró 65280", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command.name) + " " + c.text.toStdString());
        e->buffer().setText(c.text);
        if (c.from == c.to)
            e->setCaretXY(c.from);
        else
            select(c.from, c.to);
        messages.shown.clear();
        run(c.command);
        EXPECT_EQ(e->buffer().text(), c.expected);
        if (c.says >= 0) {
            ASSERT_FALSE(messages.shown.isEmpty());
            EXPECT_TRUE(messages.shown.last().text.contains(nrv::texts().message(c.says))) << messages.shown.last().text.toStdString();
        }
    }
}

} // namespace
