/*
 * Drives the panel that edits highlight styles without a user, and checks both the list it shows
 * and the values it writes to the styles object. The fixture builds the panel over freshly reset
 * styles and answers its name prompt from nextName, so a test sets that field before it adds or
 * renames. The delay conversion is a static function and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include "PanelTestSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "editor/marks/HighlightStyles.h"
#include "editor/marks/HighlightTextPanel.h"

namespace {
struct HighlightPanelFixture : ::testing::Test
{
    HighlightPanelFixture()
    {
        styles.reset(0);
        panel = new HighlightTextPanel(host, styles, 0);
        host.add(QStringLiteral("pHighlightText"), panel);
        // Stands in for the name dialog. It reads nextName at the moment of the call, so one
        // callback serves a whole test.
        panel->setAskName([this](const QString&, const QString&) { return nextName; });
        panel->prepareToShow();
    }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < panel->list()->count(); ++i)
            names << panel->list()->item(i)->text();
        return names;
    }
    PanelTestHost host;
    HighlightStyles styles;
    HighlightTextPanel* panel = nullptr;
    QString nextName;
    FakeMessages messages;
};
} // namespace

TEST_F(HighlightPanelFixture, OpensOnTheActiveStyleAndEditsTheSelectedOne)
{
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("BlueWhite"), QStringLiteral("SilverGreen"), QStringLiteral("YellowBlack")}));
    EXPECT_EQ(panel->selectedStyle(), styles.activeName());

    panel->selectStyle(QStringLiteral("BlueWhite"));
    panel->findChild<QCheckBox*>(QStringLiteral("chkhight2"))->setChecked(true); // italic
    // The font style is stored as text of four flags; with just italic ticked, the second one is
    // 1.
    EXPECT_EQ(styles.value(QStringLiteral("BlueWhite"), HighlightStyles::FontStyle), QStringLiteral("0100"));
    EXPECT_EQ(panel->selectedStyle(), QStringLiteral("BlueWhite"));

    panel->makeSelectedActive();
    EXPECT_EQ(styles.activeName(), QStringLiteral("BlueWhite"));
    EXPECT_NE(styles.value(QStringLiteral("SilverGreen"), HighlightStyles::Active), QStringLiteral("1"));

    panel->setPickColour([](int) { return 0x0000FF; });
    panel->pickColour(false);
    // Colours are stored as decimal text: 0x0000FF becomes "255". The false passed to pickColour
    // selects the background.
    EXPECT_EQ(styles.value(QStringLiteral("BlueWhite"), HighlightStyles::Background), QStringLiteral("255"));
}

TEST_F(HighlightPanelFixture, NewNamesAreCheckedRenamedAndRemoved)
{
    // Differs from the existing BlueWhite in case alone, and is still refused: a message appears
    // and the list stays at three.
    nextName = QStringLiteral("bluewhite");
    panel->addStyle();
    ASSERT_EQ(messages.shown.size(), 1);
    // Compared up to the first %s, because the shown text has a value filled in there.
    EXPECT_TRUE(messages.shown.first().text.startsWith(nrv::texts().message(5).section(QLatin1String("%s"), 0, 0)));
    EXPECT_EQ(listed().size(), 3);

    nextName = QStringLiteral("Alma");
    panel->addStyle();
    EXPECT_EQ(listed().first(), QStringLiteral("Alma"));
    EXPECT_EQ(panel->selectedStyle(), QStringLiteral("Alma"));
    EXPECT_EQ(styles.value(QStringLiteral("Alma"), HighlightStyles::Active), QStringLiteral("0"));

    // The list stays in order of name, so the renamed style moves from first to last place, and
    // the selection follows it.
    nextName = QStringLiteral("Zold");
    panel->renameSelected();
    EXPECT_EQ(listed().last(), QStringLiteral("Zold"));
    EXPECT_EQ(panel->selectedStyle(), QStringLiteral("Zold"));
    EXPECT_EQ(styles.find(QStringLiteral("Alma")), -1);

    panel->removeSelected(); // the last item: the one before it is selected
    EXPECT_EQ(styles.find(QStringLiteral("Zold")), -1);
    EXPECT_EQ(panel->selectedStyle(), QStringLiteral("YellowBlack"));
}

TEST(HighlightPanel, DelayIsStoredAsItsLowByteAndNeverZero)
{
    // The number is cut to its low byte, and a result of 0 becomes 5. So 300 gives 300 - 256 = 44,
    // while 256 leaves 0 and is stored as 5, as are empty text and text that is no number.
    const struct
    {
        const char* text;
        int stored;
    } cases[] = {{"4", 4}, {"0", 5}, {"", 5}, {"x", 5}, {"300", 44}, {"256", 5}};
    for (const auto& c : cases)
        EXPECT_EQ(HighlightTextPanel::storedDelay(QLatin1String(c.text)), c.stored) << c.text;
}
