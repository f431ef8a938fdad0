// The shared context menu's kinds raised from the window itself: the user-commands button's
// drop-down (kind 15), the folder items of kind 38, and the tool bars' menu (kind 16) on the
// empty dock area.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>

#include "ComposedWindowTest.h"
#include "TestFiles.h"
#include "app/FeatureSet.h"
#include "app/MainWindowCapabilities.h"
#include "core/TextTables.h"
#include "core/commands/CommandIds.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "editor/control/DocEditor.h"
#include "files/FileManagerFeature.h"
#include "files/manager/FileManagerPane.h"
#include "tools/userprograms/UserCommandTable.h"

namespace {

QStringList texts(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace

using ContextMenuLooseEnds = FullyComposedWindowTest;

// The user tool bar's manage button drops down the user-programs page's list; an item opens
// the page on that command.
TEST_F(ContextMenuLooseEnds, UserCommandsButtonDropsDownTheCommandList)
{
    QStringList fields(UserCommandTable::ColumnCount);
    fields[UserCommandTable::Name] = QStringLiteral("Teszt");
    ASSERT_TRUE(w.capabilities().userCommandTable().store(fields, 1, {}).isEmpty());
    auto* dropDown = w.findChild<QMenu*>(QStringLiteral("TBSubmenuItem5"));
    ASSERT_NE(dropDown, nullptr);
    emit dropDown->aboutToShow();
    const QString newEntry = QStringLiteral("< ") + nrv::texts().word(79) + QStringLiteral(" >");
    ASSERT_EQ(texts(dropDown), QStringList({newEntry, QStringLiteral("\"Teszt\" módosítása")}));

    QComboBox* shown = nullptr;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        shown = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("cusers")) : nullptr;
        if (shown && dialog)
            shown->setProperty("seen", shown->currentText());
        if (dialog)
            dialog->close();
    });
    dropDown->actions().at(1)->trigger();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->property("seen").toString(), QStringLiteral("Teszt"));
}

// Kind 38 offers the two folder commands; the first shows the document's place in the file
// panel, and a document without a file has no place to show.
TEST_F(ContextMenuLooseEnds, FolderItemsShowTheDocumentsPlace)
{
    ContextMenuHost* menus = w.features().contextMenus;
    w.show();
    menus->show(38);
    EXPECT_EQ(texts(menus->menu()), QStringList({"&1: Megnyitás Állománykezelőben", "&2: Megnyitás fájlkezelőben"}));
    menus->menu()->hide();

    // The new document of the start has no file, nor anything selected.
    messages.shown.clear();
    w.action(cmd::mi_opendir2)->trigger();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text, QStringLiteral("A művelet nem sikerült!"));

    QDir(root).mkdir(QStringLiteral("sub"));
    writeFileBytes(root + QStringLiteral("/a.html"), "<p>sub</p>");
    ASSERT_GE(w.openDocument(root + QStringLiteral("/a.html")), 0);
    FileManagerFeature* files = w.features().fileManager;
    EXPECT_EQ(files->documentPlace(), root + QStringLiteral("/a.html"));
    DocEditor* e = w.editorAt(-1);
    e->setSelStart(3);
    e->setSelLength(3); // "sub", a folder beside the document
    EXPECT_EQ(files->documentPlace(), root + QStringLiteral("/sub"));
    QSignalSpy listed(files->pane(), &FileManagerPane::listed);
    w.action(cmd::mi_opendir1)->trigger();
    ASSERT_TRUE(listed.wait(5000));
    EXPECT_EQ(QDir::cleanPath(files->leftPaneFolder()), root + QStringLiteral("/sub"));
}

// A right click on the dock area (here a tool bar's empty end) shows the tool bars' menu, not
// Qt's list of bars and panels; a right click elsewhere on the window shows nothing.
TEST_F(ContextMenuLooseEnds, EmptyDockAreaShowsTheToolBarsMenu)
{
    w.resize(1200, 800);
    w.show();
    QMenu* uni = w.features().contextMenus->menu();
    QApplication::processEvents();
    // The empty end of a tool bar: the bar passes the click on to the window.
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("tool_plugin"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    const QPoint end(bar->width() - 3, bar->height() / 2);
    ASSERT_EQ(bar->childAt(end), nullptr);
    QContextMenuEvent click(QContextMenuEvent::Mouse, end, bar->mapToGlobal(end));
    QApplication::sendEvent(bar, &click);
    ASSERT_TRUE(uni->isVisible());
    EXPECT_EQ(texts(uni), QStringList({nrv::texts().general(273), nrv::texts().general(271), nrv::texts().general(34)}));
    uni->hide();
    for (QMenu* other : w.findChildren<QMenu*>())
        EXPECT_FALSE(other->isVisible()) << other->objectName().toStdString();

    const QPoint inside = w.centralWidget()->geometry().center();
    QContextMenuEvent elsewhere(QContextMenuEvent::Mouse, inside, w.mapToGlobal(inside));
    QApplication::sendEvent(&w, &elsewhere);
    EXPECT_FALSE(uni->isVisible());
}

// The used-actions history finds the HTML tools' run-time items again by their name; the font
// sizes only while the shared menu holds them.
TEST_F(ContextMenuLooseEnds, HistoryFindsEachOwnersRunTimeItems)
{
    ContextMenuHost* menus = w.features().contextMenus;
    for (const char* name : {"_miheadingauto2", "_mihuncharauto1"}) {
        QAction* item = menus->findAutoMenuItem(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->objectName(), QString::fromLatin1(name));
    }
    for (const char* name : {"_miheadingauto9", "_mihuncharauto", "_mifontsizeauto1", "acttxt20", "mi_save"})
        EXPECT_EQ(menus->findAutoMenuItem(QString::fromLatin1(name)), nullptr) << name;
}
