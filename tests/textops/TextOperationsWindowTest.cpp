// The text-operation sets window over a fake host that keeps real sets: loading a set, building
// the step list, and saving, renaming and deleting through the list form.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "textops/textsets/TextOperationsWindow.h"

namespace {

class FakeWindowHost : public TextOperationsWindowHost
{
public:
    FakeWindowHost() : store(rows)
    {
        store.apply({"Első", "Ctrl+Alt+1", "1", "", "", "1", "a > b", "mi_change.Megvan", "mi_change.Törölt", "x > y"});
    }
    const TextOperationSets& sets() const override { return store; }
    bool operationExists(const QString& title) const override { return title == QStringLiteral("Megvan"); }
    QList<Palette> palettes() const override
    {
        return {{"Rögzített műveletek", "sg1", {{"Megvan", "mi_change", "C"}}}, {"Cserék", "sg6", {{"1 > 2", "|1 > 2", ""}}}};
    }
    bool runSteps(const QList<TextSetStep>& steps, bool, QString* input, QString* result) override
    {
        ran = steps;
        *input = "in";
        *result = "out";
        return true;
    }
    bool storeSet(const QStringList& list) override
    {
        lists << list;
        const auto outcome = store.apply(list).outcome;
        return outcome == TextOperationSets::Outcome::Stored || outcome == TextOperationSets::Outcome::Deleted;
    }
    QString shortcutHolder(const QString& shortcut) const override { return shortcut == "Ctrl+Alt+9" ? "Mentés" : QString(); }

    QVector<OperationGroup> rows;
    TextOperationSets store;
    QList<TextSetStep> ran;
    QList<QStringList> lists;
};

QStringList captions(const TextOperationsWindow& w)
{
    QStringList out;
    for (const TextSetStep& s : w.steps())
        out << s.caption;
    return out;
}

TEST(TextOperationsWindow, LoadsASetAndDropsStepsOfMissingOperations)
{
    FakeWindowHost host;
    TextOperationsWindow w(host);
    auto* chooser = w.findChild<QComboBox*>("lsttxt1");
    ASSERT_EQ(chooser->count(), 2);
    EXPECT_EQ(chooser->itemText(0), TextOperationsWindow::newItemText());
    w.choose("első"); // case ignored
    EXPECT_EQ(w.findChild<QLineEdit*>("edttxt1")->text(), "Első");
    EXPECT_EQ(w.findChild<QKeySequenceEdit*>("HotKey1")->keySequence().toString(QKeySequence::PortableText), "Ctrl+Alt+1");
    EXPECT_EQ(captions(w), (QStringList{"a > b", "Megvan", "x > y"}));

    // "<Új>" keeps the steps and empties the name, so they can be saved under a new one.
    w.choose(QString());
    EXPECT_TRUE(w.findChild<QLineEdit*>("edttxt1")->text().isEmpty());
    EXPECT_EQ(w.steps().size(), 3);

    // Preview fills both memos through the host.
    EXPECT_TRUE(w.run(true));
    EXPECT_EQ(w.findChild<QPlainTextEdit*>("mem1")->toPlainText(), "in");
    EXPECT_EQ(w.findChild<QPlainTextEdit*>("mem2")->toPlainText(), "out");
    EXPECT_EQ(host.ran.size(), 3);
}

TEST(TextOperationsWindow, StepsAreAddedRemovedAndSwapped)
{
    FakeWindowHost host;
    TextOperationsWindow w(host);
    w.choose("Első");
    w.swapSteps(0, 2); // step 2 stays in place
    EXPECT_EQ(captions(w), (QStringList{"x > y", "Megvan", "a > b"}));
    w.removeStep(1);
    w.removeStep(7); // out of range: nothing
    EXPECT_EQ(captions(w), (QStringList{"x > y", "a > b"}));
    auto* palette = w.findChild<QTableWidget*>("sg1");
    ASSERT_TRUE(palette);
    palette->setCurrentCell(0, 0);
    emit palette->cellDoubleClicked(0, 0);
    EXPECT_EQ(w.steps().last(), (TextSetStep{"Megvan", "mi_change", "C"}));
}

// Line operations and conversions as the program's look-up knows them.
class ActionStepHost : public FakeWindowHost
{
public:
    ActionStepHost() { store.apply({"Sorok", "", "1", "", "", "", "mi_text22", "acttxt29", "mi_text61"}); }
    std::optional<TextSetStep> actionStep(const QString& name) const override
    {
        if (name == "mi_text22")
            return TextSetStep{"Rendezés (karakteres)", name, "2"};
        if (name == "mi_text61")
            return TextSetStep{"Nagy betűk", name, "2"};
        return std::nullopt;
    }
    QList<Palette> palettes() const override
    {
        return FakeWindowHost::palettes() << Palette{"Felhasználói sorműveletek", "sg3", {{"Vessző", "acttxt20", "A"}}};
    }
    void editLineInsert(const QString& name) override { edited << name; }
    QStringList edited;
};

TEST(TextOperationsWindow, LineOperationsAndConversionsAreStepsWhileTheirActionsExist)
{
    ActionStepHost host;
    TextOperationsWindow w(host);
    w.choose("Sorok"); // the deleted line insert "acttxt29" is dropped
    EXPECT_EQ(captions(w), (QStringList{"Rendezés (karakteres)", "Nagy betűk"}));
    // The right button on a line insert of the palette opens its editor.
    auto* palette = w.findChild<QTableWidget*>("sg3");
    ASSERT_TRUE(palette);
    emit palette->customContextMenuRequested(palette->visualItemRect(palette->item(0, 0)).center());
    EXPECT_EQ(host.edited, QStringList{"acttxt20"});
    // Saved by their action names.
    ASSERT_TRUE(w.save(false));
    EXPECT_EQ(host.lists.last().mid(6), (QStringList{"mi_text22", "mi_text61"}));
}

TEST(TextOperationsWindow, SavesUnderANewNameAndRefusesBadInput)
{
    FakeWindowHost host;
    TextOperationsWindow w(host);
    w.choose("Első");
    w.choose(QString()); // "<Új>" with the loaded steps
    auto* name = w.findChild<QLineEdit*>("edttxt1");
    auto* key = w.findChild<QKeySequenceEdit*>("HotKey1");

    EXPECT_FALSE(w.save(false)); // empty name
    name->setText("Második");
    key->setKeySequence(QKeySequence("Ctrl+Alt+9"));
    EXPECT_FALSE(w.save(false)); // the shortcut is taken
    EXPECT_TRUE(host.lists.isEmpty());

    key->setKeySequence(QKeySequence("Ctrl+Alt+8"));
    w.findChild<QCheckBox*>("chk_txt2")->setChecked(false);
    EXPECT_TRUE(w.save(false));
    EXPECT_EQ(host.store.names(), (QStringList{"Első", "Második"})); // the first stays
    const OperationGroup* second = host.store.find("Második");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->actions, (QStringList{"a > b", "mi_change.Megvan", "x > y"}));
    EXPECT_EQ(second->visiblePasteSpecial, "");
    EXPECT_EQ(w.chosenName(), "Második");

    // Renaming keeps the row; deleting empties it and chooses "<Új>".
    name->setText("Harmadik");
    EXPECT_TRUE(w.save(false));
    EXPECT_EQ(host.store.names(), (QStringList{"Első", "Harmadik"}));
    EXPECT_TRUE(w.save(true));
    EXPECT_EQ(host.store.names(), QStringList{"Első"});
    EXPECT_TRUE(w.chosenName().isEmpty());
}

} // namespace
