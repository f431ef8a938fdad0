// Ctrl+Tab: the document tabs in the order they were last used.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTabWidget>

#include "documents/view/WindowSwitcher.h"

TEST(WindowSwitcher, TwoDocumentsSwitchAtOnceMoreShowTheList)
{
    QWidget main;
    QTabWidget page(&main);
    page.addTab(new QWidget, QStringLiteral("egy.html"));
    WindowSwitcher switcher(&page, &main);
    switcher.showOrAdvance(); // one document: nothing
    EXPECT_FALSE(switcher.isSwitcherShown());

    page.addTab(new QWidget, QStringLiteral("ketto.html"));
    // Tab 0 is in front, so with two tabs the call goes straight to tab 1 without a list.
    switcher.showOrAdvance();
    EXPECT_EQ(page.currentIndex(), 1);
    EXPECT_FALSE(switcher.isSwitcherShown());
    switcher.showOrAdvance(); // back and forth between the two
    EXPECT_EQ(page.currentIndex(), 0);

    page.addTab(new QWidget, QStringLiteral("harom.html"));
    // Selecting tab 2 puts it first in the order of use. Tab 0, in front until then, follows, and
    // tab 1 is last. Each entry is the title, a bar and the tab index.
    page.setCurrentIndex(2);
    EXPECT_EQ(switcher.tabsByRecentUse(),
              (QStringList{QStringLiteral("harom.html|2"), QStringLiteral("egy.html|0"), QStringLiteral("ketto.html|1")}));
    switcher.showOrAdvance();
    ASSERT_TRUE(switcher.isSwitcherShown());
    // The tab in front is left out, so three tabs give two rows: row 0 is tab 0 and row 1 is tab
    // 1.
    EXPECT_EQ(switcher.switcherList()->count(), 2);
    EXPECT_EQ(switcher.switcherList()->item(0)->text(), QStringLiteral("egy.html"));
    switcher.switcherList()->setCurrentRow(1);
    switcher.activateSelected();
    EXPECT_EQ(page.currentIndex(), 1);
    EXPECT_FALSE(switcher.isSwitcherShown());
}
