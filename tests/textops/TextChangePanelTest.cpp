// Page 1 of the text-change panel: editing the user's line-insert operations.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include "PanelTestSupport.h"
#include "TestSupport.h"
#include "editor/commands/TextChangeTable.h"
#include "textops/lineops/LineInsertTable.h"
#include "textops/lineops/TextChangePanel.h"
#include "textops/panels/TextOperationsPanel.h"
#include "core/TextTables.h"

namespace {

// Stands in for the program that keeps the line-insert operations: the panel reads the table
// directly but sends its changes through the two LineInsertKeeper overrides, which write to that
// same table. A test can therefore compare what the panel sent with what the table then holds.
struct TextChangeFixture : LineInsertKeeper
{
    TextChangeFixture()
    {
        panel = static_cast<TextChangePanel*>(host.add(QStringLiteral("pTextChange"), new TextChangePanel(host)));
        panel->attach(&table, this);
        // The two "1" flags are the Before and LineEnds boxes. The row goes in before fillNames(),
        // so the name box starts with one entry.
        table.store({"Vessző", ",", "3", "1", "0", "0", "1", "Ctrl+Alt+V", "0"});
        panel->fillNames();
    }
    FakeSettings settings;
    FakeMessages messages;
    PanelTestHost host;
    LineInsertTable table;
    TextChangePanel* panel;
    QList<QStringList> stored;

    bool storeLineInsert(const QStringList& v) override
    {
        // Noted before the table decides, so a refused list is kept here as well; a test that
        // counts the items must allow for that.
        stored << v;
        const auto o = table.store(v);
        // Adding and changing both count as success; with another outcome the panel hears false.
        return o == LineInsertTable::Outcome::Added || o == LineInsertTable::Outcome::Changed;
    }
    bool removeLineInsert(const QString& name) override { return table.remove(name) == LineInsertTable::Outcome::Deleted; }
};

TEST(TextChangePanel, ChoosingANameLoadsItsOperation)
{
    TextChangeFixture f;
    EXPECT_EQ(f.panel->nameBox()->count(), 1);
    // The name is given in lower case on purpose: "vessző" must find the stored "Vessző".
    f.panel->chooseName(QStringLiteral("vessző"));
    EXPECT_EQ(f.panel->textBox()->currentText(), ",");
    EXPECT_EQ(f.panel->everyLinesBox()->text(), "3");
    EXPECT_TRUE(f.panel->box(LineInsertTable::Before)->isChecked());
    EXPECT_TRUE(f.panel->box(LineInsertTable::LineEnds)->isChecked());
    EXPECT_FALSE(f.panel->box(LineInsertTable::Shown)->isChecked());
    EXPECT_EQ(f.panel->hotKey()->keySequence().toString(QKeySequence::PortableText), "Ctrl+Alt+V");
    EXPECT_FALSE(f.panel->deleteButton()->isHidden());
    f.panel->chooseName(QStringLiteral("Más"));
    EXPECT_TRUE(f.panel->deleteButton()->isHidden()); // only an existing operation can be deleted
}

TEST(TextChangePanel, ModifyStoresTheNineValuesAndDeleteRemoves)
{
    TextChangeFixture f;
    // No operation has this name yet, so modify() has to add one. The values the test leaves alone
    // show what a new operation starts with, such as the empty key and the final "1".
    f.panel->chooseName(QStringLiteral("Pont"));
    f.panel->textBox()->setEditText(QStringLiteral("."));
    f.panel->everyLinesBox()->setText(QStringLiteral("-4")); // below 0: taken as 0 and written back
    f.panel->box(LineInsertTable::LineStarts)->setChecked(true);
    ASSERT_TRUE(f.panel->modify());
    ASSERT_EQ(f.stored.size(), 1);
    // The "1" in the sixth place is the LineStarts box; the third value is the corrected 0, not
    // the typed -4.
    EXPECT_EQ(f.stored[0], (QStringList{"Pont", ".", "0", "0", "0", "1", "0", "", "1"}));
    EXPECT_EQ(f.panel->everyLinesBox()->text(), "0");
    EXPECT_EQ(f.table.names(), (QStringList{"Vessző", "Pont"}));
    EXPECT_GE(f.panel->nameBox()->findText("Pont"), 0);

    // The host refuses an empty text for a new operation: the panel reports false and stays.
    f.panel->chooseName(QStringLiteral("Üres"));
    f.panel->textBox()->setEditText(QString());
    EXPECT_FALSE(f.panel->modify());

    // Again a different case from the stored name: remove() must delete "Pont" and take it out of
    // the name box too.
    f.panel->chooseName(QStringLiteral("pont"));
    ASSERT_TRUE(f.panel->remove());
    EXPECT_EQ(f.table.names(), QStringList{"Vessző"});
    EXPECT_LT(f.panel->nameBox()->findText("Pont"), 0);

    // The page opens modally with the operation chosen; Enter on it is "Módosítás".
    QTimer::singleShot(0, &f.host, [&f] { f.host.reject(); });
    // This call blocks while the dialog is open, so the timer that rejects it is set beforehand
    // and fires inside the dialog's own event loop. Set afterwards, it would never be reached.
    f.panel->runLineInsertPage(QStringLiteral("Sorműveletek"), QStringLiteral("Vessző"));
    EXPECT_EQ(f.host.windowTitle(), "Sorműveletek");
    EXPECT_EQ(f.panel->textBox()->currentText(), ",");
    EXPECT_EQ(f.panel->enterCommand(Qt::NoModifier).sender, "btnmodify07");
}

// Page 0: the replacement lists.
TEST(TextChangePanel, PairsAreAddedChangedAndDeleted)
{
    TextChangeFixture f;
    TextChangeTable pairs;
    // The built-in pair takes row 1, as rows count from 1; that is why the pair saved below is
    // expected in row 2.
    pairs.load({TextChangeTable::builtinPair()});
    FakeCommandNames names;
    // Makes Ctrl+B a key that is already taken, so the first savePair() must fail and its message
    // must name this holder.
    names.holders.insert(QStringLiteral("ctrl+b"), QStringLiteral("Félkövér"));
    f.panel->attachReplacements(&pairs, &names);
    f.panel->fillPairs();
    EXPECT_EQ(f.panel->pairBox()->count(), 1);

    // Codes from the special-character menu go into the field entered last.
    f.panel->findBox()->setText(QStringLiteral("a"));
    // One call extends both lists, so their items stay paired: "a" becomes "a;" and the empty
    // replacement becomes ";".
    f.panel->appendSeparator();
    EXPECT_EQ(f.panel->findBox()->text(), "a;");
    EXPECT_EQ(f.panel->replacementBox()->text(), ";");
    f.panel->findBox()->setText(QStringLiteral("a;B"));
    f.panel->replacementBox()->setText(QStringLiteral("x;"));
    f.panel->appendCodeToPairs(QStringLiteral("<#13>")); // "Miket" was entered last
    EXPECT_EQ(f.panel->findBox()->text(), "a;B<#13>");
    // Takes the code out again, so that the saved find list is exactly "a;B".
    f.panel->findBox()->setText(QStringLiteral("a;B"));
    f.panel->newCaseBox()->setChecked(true);
    f.panel->separatorBox()->clear(); // an empty separator is ";"
    f.panel->newHotKey()->setKeySequence(QKeySequence(QStringLiteral("Ctrl+B")));
    EXPECT_FALSE(f.panel->savePair()); // a key another command holds is said and refused
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_TRUE(f.messages.shown[0].text.contains("Félkövér"));
    f.panel->newHotKey()->setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+J")));
    ASSERT_TRUE(f.panel->savePair());
    const int row = pairs.rowOf(QStringLiteral("a;B"));
    ASSERT_EQ(row, 2);
    // The order is find list, replacements, case flag, key, shown flag, separator. The last is ";"
    // although its box was cleared.
    EXPECT_EQ(pairs.records().last(), (QStringList{"a;B", "x;", "1", "Ctrl+Alt+J", "1", ";"}));
    EXPECT_EQ(f.panel->pairBox()->count(), 2);
    // The saved pair becomes the chosen one, so the fields for an existing pair now refer to it.
    EXPECT_EQ(f.panel->chosenPair(), row);
    EXPECT_FALSE(f.panel->savePair()); // the same find list again
    // No row of the table searches for this character, so the refusal comes from the fixed pairs
    // and not from the check for an equal find list.
    f.panel->findBox()->setText(QStringLiteral("'"));
    f.panel->replacementBox()->setText(QStringLiteral("\""));
    EXPECT_FALSE(f.panel->savePair()); // a fixed pair's caption

    // Choosing a pair shows its flags; "Módosítás" changes them, not the lists.
    f.panel->choosePair(1);
    EXPECT_FALSE(f.panel->pairCaseBox()->isChecked());
    EXPECT_EQ(f.panel->separatorBox()->text(), "|");
    f.panel->choosePair(row);
    EXPECT_TRUE(f.panel->pairCaseBox()->isChecked());
    EXPECT_EQ(f.panel->pairHotKey()->keySequence().toString(QKeySequence::PortableText), "Ctrl+Alt+J");
    f.panel->pairCaseBox()->setChecked(false);
    f.panel->pairShownBox()->setChecked(false);
    f.panel->pairHotKey()->clear();
    ASSERT_TRUE(f.panel->modifyPair());
    // A cleared flag is stored as an empty string, not as "0"; both lists and the separator stay
    // as they were.
    EXPECT_EQ(pairs.records().last(), (QStringList{"a;B", "x;", "", "", "", ";"}));

    // Removes the chosen pair, here row 2; the choice then falls back to row 1, the one row left.
    ASSERT_TRUE(f.panel->removePair());
    EXPECT_EQ(pairs.liveRows(), QList<int>{1});
    EXPECT_EQ(f.panel->pairBox()->count(), 1);
    EXPECT_EQ(f.panel->chosenPair(), 1);

    // The page opens modally; Enter on it is "Mentés".
    QTimer::singleShot(0, &f.host, [&f] { f.host.reject(); });
    // Blocks like the other page, so its reject timer is also set first. Enter now leads to a
    // different button than on the line-insert page, so the command depends on the page shown.
    f.panel->runReplacementPage(QStringLiteral("Karaktercsere"), 1);
    EXPECT_EQ(f.host.windowTitle(), "Karaktercsere");
    EXPECT_EQ(f.panel->enterCommand(Qt::NoModifier).sender, "btnsave08");
}

} // namespace

TEST(TextOperationsPanel, ListChoosesThePageAndSaveClosesTheDialog)
{
    PanelTestHost host;
    auto* panel = static_cast<TextOperationsPanel*>(host.add(QStringLiteral("pTextOperations"), new TextOperationsPanel(host)));
    panel->prepareAtCreation();
    ASSERT_EQ(panel->pageList()->count(), 2);
    EXPECT_EQ(panel->pageList()->item(1)->text(), nrv::texts().word(105));
    EXPECT_EQ(panel->pages()->currentIndex(), 0);
    // Only the list is touched: the page has to follow through the panel's own connection between
    // the list and the stack.
    panel->pageList()->setCurrentRow(1);
    EXPECT_EQ(panel->pages()->currentIndex(), 1);
    // The dialog must be visible before the click, otherwise the last check would hold without the
    // button doing anything.
    host.show();
    // The button is found by its object name, so renaming it in the panel breaks this test.
    // click() runs the connected slots at once, so the result can be checked on the next line.
    panel->findChild<QPushButton*>(QStringLiteral("btnsave07"))->click();
    EXPECT_FALSE(host.isVisible());
}
