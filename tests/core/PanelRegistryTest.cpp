// The registry of the input dialog's panels and the options' pages, and the panel infrastructure
// every area builds with: the control helpers and the dialog's message line.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "PanelTestSupport.h"
#include "TestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/panels/ErrorLine.h"
#include "core/panels/OptionsPage.h"

namespace {
// The function each registration carries for making its panel; the registry test compares only the
// data stored beside it.
InputPanel* plainPanel(InputPanelHost& host)
{
    return new InputPanel(host);
}
} // namespace

TEST(PanelRegistry, NamesAreFoundWithoutCaseAndALaterRegistrationReplaces)
{
    PanelRegistry r;
    r.add({QStringLiteral("pHighs"), QSize(296, 375), QStringLiteral("highlight"), PanelPlacement::Origin, plainPanel});
    r.add({QStringLiteral("pUser"), QSize(441, 740), QStringLiteral("user_event"), PanelPlacement::Origin, plainPanel});
    // Differs from the first name in case only, so it overwrites that entry instead of adding a
    // third.
    r.add({QStringLiteral("PHIGHS"), QSize(10, 10), QStringLiteral("other"), PanelPlacement::MinusTwo, plainPanel});
    ASSERT_EQ(r.panels().size(), 2);
    ASSERT_NE(r.find(QStringLiteral("phighs")), nullptr);
    EXPECT_EQ(r.find(QStringLiteral("phighs"))->helpKey, QStringLiteral("other"));
    EXPECT_EQ(r.panels().at(0).size, QSize(10, 10)); // in its first place
    EXPECT_FALSE(r.contains(QStringLiteral("pTunder")));

    r.addOptionsPage({155, 13, false, [] { return new OptionsPage; }});
    // Has the same first number, 155, as the page before and replaces it, which leaves one page,
    // with position 2.
    r.addOptionsPage({155, 2, true, [] { return new OptionsPage; }});
    ASSERT_EQ(r.optionsPages().size(), 1);
    EXPECT_EQ(r.optionsPages().at(0).position, 2);
    r.clear();
    EXPECT_TRUE(r.panels().isEmpty());
    EXPECT_TRUE(r.optionsPages().isEmpty());
}

TEST(PanelControls, CaptionsHintsAndControlsOfFeaturesToCome)
{
    EXPECT_EQ(controls::captionWithoutColon(QStringLiteral("Név:")), QStringLiteral("Név"));
    // A single colon is taken off the end, so a doubled one leaves the other in place; a null text
    // is accepted too.
    EXPECT_EQ(controls::captionWithoutColon(QStringLiteral("Név::")), QStringLiteral("Név:"));
    EXPECT_EQ(controls::captionWithoutColon(QStringLiteral("Név")), QStringLiteral("Név"));
    EXPECT_EQ(controls::captionWithoutColon(QString()), QString());

    QPushButton download(QStringLiteral("Letöltés"));
    controls::markComingLater(&download);
    EXPECT_FALSE(download.isEnabled());
    EXPECT_EQ(download.toolTip(), ActionRegistry::comingLaterText());

    FakeMessages messages;
    // The message drops the "&" of the shortcut and the trailing dots, then puts a colon before
    // the common text.
    controls::sayComingLater(QStringLiteral("&Színkiemelők..."));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Színkiemelők: ") + ActionRegistry::comingLaterText());
}

TEST(PanelErrorLine, ShownUnderThePanelAtItsTagAndGoneWithAnEmptyText)
{
    PanelTestHost host;
    InputPanel* panel = host.add(QStringLiteral("pPlugin"), new InputPanel(host), QSize(353, 150));
    // The tag holds the panel's height without an error line, which is what the panel returns to
    // when the error is cleared.
    controls::setTag(panel, 120);
    // The result is the panel's new height: the 120 of the tag plus room for the line.
    const int grown = showPanelError(host, QStringLiteral("pPlugin"), QStringLiteral("A név nem lehet üres"));
    EXPECT_GT(grown, 120);
    EXPECT_EQ(panel->height(), grown);
    EXPECT_EQ(host.errorLabel()->parentWidget(), panel);
    EXPECT_EQ(showPanelError(host, QStringLiteral("pPlugin"), QString()), 120);
    EXPECT_TRUE(host.errorLabel()->isHidden());
    // An unknown panel name gives height 0 rather than a failure.
    EXPECT_EQ(showPanelError(host, QStringLiteral("pNoSuchPanel"), QStringLiteral("x")), 0);

    // Caption and hint from "caption|hint"; the line goes back to the dialog when emptied.
    const int below = showErrorLine(host, QStringLiteral("Hibás név|A név nem lehet üres"), 40, panel);
    QLabel* l = host.errorLabel();
    EXPECT_EQ(l->text(), QStringLiteral("Hibás név"));
    EXPECT_EQ(l->toolTip(), QStringLiteral("A név nem lehet üres"));
    // The result is the position just below the line, 40 plus the label's height; with an empty
    // text below it is the 40 passed in.
    EXPECT_EQ(below, 40 + l->height());
    EXPECT_EQ(l->parentWidget(), panel);
    EXPECT_EQ(showErrorLine(host, QString(), 40, panel), 40);
    EXPECT_TRUE(l->isHidden());
    // The one label is shared by all panels. Back under the host it no longer belongs to the
    // panel, whose deletion would delete its child widgets too.
    EXPECT_EQ(l->parentWidget(), &host);
}
