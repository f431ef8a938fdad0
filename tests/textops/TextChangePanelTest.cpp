// Page 1 of the text-change panel: editing the user's line-insert operations.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "PanelTestSupport.h"
#include "TestSupport.h"
#include "textops/lineops/LineInsertTable.h"
#include "textops/lineops/TextChangePanel.h"

namespace {

struct TextChangeFixture
{
    TextChangeFixture()
    {
        panel = static_cast<TextChangePanel*>(host.add(QStringLiteral("pTextChange"), new TextChangePanel(host)));
        panel->attach(
            &table,
            [this](const QStringList& v) {
                stored << v;
                const auto o = table.store(v);
                return o == LineInsertTable::Outcome::Added || o == LineInsertTable::Outcome::Changed;
            },
            [this](const QString& name) { return table.remove(name) == LineInsertTable::Outcome::Deleted; });
        table.store({"Vessző", ",", "3", "1", "0", "0", "1", "Ctrl+Alt+V", "0"});
        panel->fillNames();
    }
    FakeSettings settings;
    FakeMessages messages;
    PanelTestHost host;
    LineInsertTable table;
    TextChangePanel* panel;
    QList<QStringList> stored;
};

TEST(TextChangePanel, ChoosingANameLoadsItsOperation)
{
    TextChangeFixture f;
    EXPECT_EQ(f.panel->nameBox()->count(), 1);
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
    f.panel->chooseName(QStringLiteral("Pont"));
    f.panel->textBox()->setEditText(QStringLiteral("."));
    f.panel->everyLinesBox()->setText(QStringLiteral("-4")); // below 0: taken as 0 and written back
    f.panel->box(LineInsertTable::LineStarts)->setChecked(true);
    ASSERT_TRUE(f.panel->modify());
    ASSERT_EQ(f.stored.size(), 1);
    EXPECT_EQ(f.stored[0], (QStringList{"Pont", ".", "0", "0", "0", "1", "0", "", "1"}));
    EXPECT_EQ(f.panel->everyLinesBox()->text(), "0");
    EXPECT_EQ(f.table.names(), (QStringList{"Vessző", "Pont"}));
    EXPECT_GE(f.panel->nameBox()->findText("Pont"), 0);

    // The host refuses an empty text for a new operation: the panel reports false and stays.
    f.panel->chooseName(QStringLiteral("Üres"));
    f.panel->textBox()->setEditText(QString());
    EXPECT_FALSE(f.panel->modify());

    f.panel->chooseName(QStringLiteral("pont"));
    ASSERT_TRUE(f.panel->remove());
    EXPECT_EQ(f.table.names(), QStringList{"Vessző"});
    EXPECT_LT(f.panel->nameBox()->findText("Pont"), 0);

    // The page opens modally with the operation chosen; Enter on it is "Módosítás".
    QTimer::singleShot(0, &f.host, [&f] { f.host.reject(); });
    f.panel->runLineInsertPage(QStringLiteral("Sorműveletek"), QStringLiteral("Vessző"));
    EXPECT_EQ(f.host.windowTitle(), "Sorműveletek");
    EXPECT_EQ(f.panel->textBox()->currentText(), ",");
    EXPECT_EQ(f.panel->enterCommand(Qt::NoModifier).sender, "btnmodify07");
}

} // namespace
