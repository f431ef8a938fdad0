// The download-target panel: its radio button follows setting 257, an empty folder shows the
// data folder, and only "Mentés" confirms.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>

#include "PanelTestSupport.h"
#include "TestSupport.h"
#include "app/options/DownloadPanel.h"
#include "core/ProgramFolders.h"

namespace {

TEST(DownloadPanel, RadioFollowsTheSettingAndOnlyMentesConfirms)
{
    TempProgramFolder folder;
    FakeSettings settings;
    // The setting has to be in place before prepareAtCreation runs, because that call picks the
    // radio button: "3" ticks chk_dwn3 and leaves chk_dwn1 clear.
    settings.values[Setting::DownloadOpenWith] = QStringLiteral("3");
    PanelTestHost host;
    auto* panel = new DownloadPanel(host);
    host.add(QStringLiteral("pDownload"), panel);
    panel->prepareAtCreation();
    EXPECT_TRUE(controls::control<QRadioButton>(panel, "chk_dwn3")->isChecked());
    EXPECT_FALSE(controls::control<QRadioButton>(panel, "chk_dwn1")->isChecked());
    panel->prepareToShow();
    EXPECT_EQ(controls::control<QLineEdit>(panel, "edt_dwn1")->text(), ProgramFolders::dataDir());

    // The panel answers through its tag, which starts at 0 here. Cancel is clicked first, since
    // after btndown1 the tag is 1 and could no longer show that cancelling leaves it alone.
    controls::setTag(panel, 0);
    controls::control<QAbstractButton>(panel, "btncancel_dwn")->click();
    EXPECT_EQ(controls::tagOf(panel), 0);
    controls::control<QAbstractButton>(panel, "btndown1")->click();
    EXPECT_EQ(controls::tagOf(panel), 1);
}

} // namespace
