// The keys of the user's line inserts, replacement pairs and text-operation sets as the main
// window's shortcut look-up sees them. The line operations themselves are tested in the textops
// area.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/MainWindowCapabilities.h"
#include "app/SecondaryWindows.h"
#include "app/ShortcutQueries.h"
#include "core/capabilities/CommandNames.h"
#include "core/commands/CommandIds.h"
#include "documents/view/DocumentTabs.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/commands/TextChangeMenu.h"
#include "editor/commands/TextChangeTable.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "editor/contextmenu/UsedActionsHistory.h"
#include "editor/lang/LangDefinitions.h"
#include "textops/lineops/LineOperationsFeature.h"
#include "textops/textsets/TextOperationSets.h"
#include "textops/textsets/TextSetsFeature.h"
#include "textops/useroperations/UserOperationsFeature.h"

namespace {

struct LineOperationsFixture : ::testing::Test
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    FakeMessages messages; // after the window, which presents messages itself
    QVector<QStringList> rows;
    std::unique_ptr<LineOperationsFeature> feature = std::make_unique<LineOperationsFeature>(
        w.capabilities(), w.capabilities(), w.documents()->tabs(), w.features().contextMenus->history(), rows);
};

} // namespace

// The hot keys of the user's replacement pairs, line inserts and shown sets are taken: another
// command cannot get them, and the check names the holder.
TEST_F(LineOperationsFixture, KeysOfPairsLineInsertsAndSetsAreTaken)
{
    TextChangeTable table;
    table.load({TextChangeTable::builtinPair(), {"a", "b", "0", "Ctrl+Alt+F9", "1", ";"}});
    QMenu menu;
    TextChangeMenu items(table, &menu, &w);
    ASSERT_TRUE(feature->storeLineInsert({"Vessző", ",", "0", "0", "0", "0", "1", "Ctrl+Alt+F10", "1"}));
    UserOperationsFeature operations(&w, w.actionRegistry(), w.secondaryWindows().windows(), w.documents()->tabs(),
                                     w.features().contextMenus->history());
    QVector<OperationGroup> sets{{"Keret", "Ctrl+Alt+F11", "1", "0", {}}, {"Rejtett", "Ctrl+Alt+F8", "0", "0", {}}};
    TextSetsFeature setsFeature(w.capabilities(), w.capabilities(), w.secondaryWindows().windows(), w.documents()->tabs(),
                                w.features().contextMenus->history(), operations, table, sets);

    const struct
    {
        const char* key;
        QString holder;
    } cases[] = {{"Ctrl+Alt+F9", "a > b"}, {"Ctrl+Alt+F10", "Vessző"}, {"Ctrl+Alt+F11", "Keret"}};
    CommandNames& names = w.capabilities();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(w.shortcuts().queryShortcuts(QString::fromLatin1(c.key), false, {}, {}), c.holder);
        EXPECT_EQ(names.assignKey(QStringLiteral("mi_save"), QString::fromLatin1(c.key)), c.holder);
        EXPECT_EQ(w.actionRegistry().shortcut(cmd::mi_save).toString(), QStringLiteral("Ctrl+S"));
    }
    // A set kept out of the menu has no action, so its key stays free.
    EXPECT_EQ(w.shortcuts().queryShortcuts(QStringLiteral("Ctrl+Alt+F8"), false, {}, {}), QString());
}
