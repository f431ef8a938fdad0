// The favourite resources' tree: its fixed order, the groups of favourite files and folders,
// the kinds that decide what the panel offers, and the panel's changes to the lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "FakeLauncher.h"
#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "files/favourites/FavouriteStore.h"
#include "files/favourites/FavouriteTree.h"
#include "files/favourites/FavouritesPanel.h"

namespace {
// The kept lists, as the settings file keeps them.
struct KeptFavourites : FavouriteStore
{
    FavouriteLists kept;
    FavouriteLists lists() const override { return kept; }
    void store(const FavouriteLists& lists) override { kept = lists; }
};

QStringList captions(const FavouriteTree& tree)
{
    QStringList out;
    for (const FavouriteTree::Node& n : tree.nodes())
        out << n.text;
    return out;
}
} // namespace

TEST(FavouriteTree, EmptyListsGiveTheThreeFixedNodesInOrder)
{
    const FavouriteTree tree(FavouriteLists{});
    EXPECT_EQ(captions(tree), (QStringList{QStringLiteral("Újranyitás"), QStringLiteral("Alkalmazás"), QStringLiteral("Hivatkozás")}));
    EXPECT_EQ(tree.kindAt(0, -1), -FavouriteTree::Reopen);
    EXPECT_EQ(tree.kindAt(1, -1), -FavouriteTree::Programs);
    EXPECT_EQ(tree.kindAt(2, -1), -FavouriteTree::Links);
}

TEST(FavouriteTree, FilesGroupByMountAndRemoteEntriesByTheirSite)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.html")), b = dir.filePath(QStringLiteral("sub/"));
    FavouriteLists lists;
    lists.reopen = {a};
    lists.dirFiles = {b, a, QStringLiteral("joe@example.org:/var/www/index.html"), a};
    lists.programs = {QStringLiteral("/usr/bin/b"), QStringLiteral("/usr/bin/a")};
    const FavouriteTree tree(lists);
    ASSERT_EQ(tree.nodes().size(), 5);
    // Reopen first, then the groups of the sorted favourites, then programs and links.
    EXPECT_EQ(tree.nodes().at(0).children.size(), 1);
    const FavouriteTree::Node& local = tree.nodes().at(1);
    EXPECT_EQ(local.text, FavouriteTree::groupOf(a));
    EXPECT_EQ(local.children.size(), 2); // one group for both, the duplicate once
    EXPECT_EQ(tree.kindAt(1, 0), FavouriteTree::LocalGroup);
    const FavouriteTree::Node& site = tree.nodes().at(2);
    EXPECT_EQ(site.text, QStringLiteral("joe@example.org"));
    EXPECT_EQ(tree.kindAt(2, 0), FavouriteTree::RemoteGroup);
    EXPECT_EQ(site.children.at(0).shown(), QStringLiteral("/var/www/index.html"));
    EXPECT_EQ(tree.nodes().at(3).children.at(0).text, QStringLiteral("/usr/bin/a"));
    EXPECT_TRUE(FavouriteTree::isFolder(b));
    EXPECT_FALSE(FavouriteTree::isRemote(QStringLiteral("/home/joe@x:y")));
}

TEST(FavouritesPanel, AddingAndRemovingChangesTheListsAndDropsAnEmptyGroup)
{
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    QMainWindow window;
    ActionRegistry actions;
    actions.build(&window, ActionRegistry::defaultTable());
    QTemporaryDir dir;
    KeptFavourites store;
    FavouriteLists& stored = store.kept;
    stored.programs = {QStringLiteral("/usr/bin/editor")};
    stored.links = {QStringLiteral("https://caniuse.com/")};
    FavouritesPanel panel(&window, actions, document, store);

    const QString a = dir.filePath(QStringLiteral("a.html"));
    EXPECT_TRUE(panel.addFavourite(a));
    EXPECT_FALSE(panel.addFavourite(a)); // once
    EXPECT_EQ(stored.dirFiles, QStringList{a});
    EXPECT_FALSE(panel.contentsMade()); // adding needs no tree: the new entry is made current when it is
    ASSERT_EQ(panel.tree()->topLevelItemCount(), 4);
    int kind = 0;
    QString text;
    ASSERT_TRUE(panel.current(kind, text));
    EXPECT_EQ(kind, FavouriteTree::LocalGroup);
    EXPECT_EQ(text, a);
    panel.removeCurrent();
    EXPECT_TRUE(stored.dirFiles.isEmpty());
    EXPECT_EQ(panel.tree()->topLevelItemCount(), 3);

    // The filter keeps the entries that hold it, and a group whose name holds it whole.
    panel.reload();
    auto* filter = panel.findChild<QLineEdit*>(QStringLiteral("edtrecentfilter"));
    filter->setText(QStringLiteral("CANIUSE"));
    QTreeWidgetItem* links = panel.tree()->topLevelItem(2);
    EXPECT_TRUE(panel.tree()->topLevelItem(1)->isHidden());
    EXPECT_FALSE(links->isHidden());
    filter->setText(QStringLiteral("hivatk"));
    for (int i = 0; i < links->childCount(); ++i)
        EXPECT_FALSE(links->child(i)->isHidden());
    filter->clear();

    // A new address under "Hivatkozás", once.
    panel.tree()->setCurrentItem(panel.tree()->topLevelItem(2));
    panel.addUnderCurrent(QStringLiteral("https://example.org/"));
    panel.tree()->setCurrentItem(panel.tree()->topLevelItem(2));
    panel.addUnderCurrent(QStringLiteral("https://example.org/"));
    EXPECT_EQ(stored.links, (QStringList{QStringLiteral("https://caniuse.com/"), QStringLiteral("https://example.org/")}));
    EXPECT_EQ(panel.tree()->topLevelItem(2)->childCount(), 2);
    // A program once; the favourite-programs menu lists it above its add command.
    EXPECT_TRUE(panel.addProgram(QStringLiteral("/usr/bin/gimp")));
    EXPECT_FALSE(panel.addProgram(QStringLiteral("/usr/bin/gimp")));
    EXPECT_EQ(stored.programs, (QStringList{QStringLiteral("/usr/bin/editor"), QStringLiteral("/usr/bin/gimp")}));
    QMenu* programs = actions.menu(cmd::menu::mi_favprograms);
    ASSERT_TRUE(programs);
    for (int shown = 0; shown < 2; ++shown) // built again each time, never twice
        emit programs->aboutToShow();
    QStringList captions;
    for (const QAction* a : programs->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->objectName().isEmpty() ? a->text() : a->objectName());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("editor"), QStringLiteral("gimp"), QStringLiteral("-"), QStringLiteral("mi_prgadd")}));
}

// The focused node's position is kept in setting 419 and made current again on the next build;
// a position past the last node makes none current. A link opens in the program's browser from
// the "Belső" items.
TEST(FavouritesPanel, RemembersTheFocusedNodeAndOpensLinksInTheProgramBrowser)
{
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    QMainWindow window;
    ActionRegistry actions;
    actions.build(&window, ActionRegistry::defaultTable());
    KeptFavourites store;
    store.kept.programs = {QStringLiteral("/usr/bin/editor")};
    store.kept.links = {QStringLiteral("https://caniuse.com/"), QStringLiteral("https://example.org/")};
    QStringList opened;
    FavouritesPanel panel(&window, actions, document, store);
    QObject::connect(&panel, &FavouritesPanel::browserTabWanted, &panel, [&opened](const QString& address) { opened << address; });

    // Order: Újranyitás 0, Alkalmazás 1, its program 2, Hivatkozás 3, the links 4 and 5.
    settings.values[Setting::FavoritesActiveNode] = QStringLiteral("5");
    panel.reload();
    int kind = 0;
    QString none;
    EXPECT_FALSE(panel.current(kind, none)); // nothing is current before the tree is made
    ASSERT_NE(panel.tree(), nullptr);        // made, filled and its node chosen as a first showing does
    QString text;
    ASSERT_TRUE(panel.current(kind, text));
    EXPECT_EQ(text, QStringLiteral("https://example.org/"));
    panel.openLink(true);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/")});

    panel.tree()->setCurrentItem(panel.tree()->topLevelItem(1)->child(0));
    EXPECT_EQ(settings.values.value(Setting::FavoritesActiveNode), QStringLiteral("2"));

    for (const char* position : {"6", "x"}) {
        settings.values[Setting::FavoritesActiveNode] = QString::fromLatin1(position);
        panel.tree()->setCurrentItem(nullptr);
        panel.reload();
        EXPECT_EQ(panel.tree()->currentItem(), nullptr) << position;
    }
}

// A favourite program started from the menu gets what it needs: the desktop's opener the
// document's folder (the home folder without a saved document), another program nothing.
TEST(FavouritesPanel, DesktopOpenerFromTheMenuOpensTheDocumentsFolder)
{
    FakeSettings settings;
    FakeMessages messages;
    FakeLauncher launcher;
    FakeDocument document;
    QMainWindow window;
    ActionRegistry actions;
    actions.build(&window, ActionRegistry::defaultTable());
    KeptFavourites store;
    store.kept.programs = FavouriteTree::defaultPrograms();
    FavouritesPanel panel(&window, actions, document, store);
    QMenu* programs = actions.menu(cmd::menu::mi_favprograms);
    ASSERT_TRUE(programs);
    const auto start = [&](const QString& caption) {
        emit programs->aboutToShow();
        for (QAction* a : programs->actions())
            if (a->text() == caption)
                a->trigger();
    };
    struct Case
    {
        QString file;
        QString program;
        QStringList arguments;
    } cases[] = {
        {QStringLiteral("/a b/-x.html"), QStringLiteral("xdg-open"), {QStringLiteral("/a b")}},
        {QString(), QStringLiteral("xdg-open"), {QDir::homePath()}},
        {QStringLiteral("/a b/-x.html"), QStringLiteral("x-terminal-emulator"), {}},
    };
    for (const Case& c : cases) {
        document.file = c.file;
        launcher.started.clear();
        start(c.program);
        ASSERT_EQ(launcher.started.size(), 1) << c.program.toStdString();
        EXPECT_EQ(launcher.started[0].args, c.arguments) << c.program.toStdString();
    }
}
