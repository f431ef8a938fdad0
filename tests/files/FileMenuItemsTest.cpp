// The file area's items of the shared context menu over a window host: the address details item,
// and the download and upload submenus of the file panel's popup, which go through the remote
// sites' open connections.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "FileManagerHostTest.h"
#include "TestFiles.h"
#include "core/capabilities/RemoteSites.h"
#include "core/commands/CommandIds.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "files/FileMenuItems.h"
#include "files/manager/FileManagerPane.h"
#include "files/manager/FilePanel.h"

namespace {
// Remote sites with two open connections, one of them in front, that note what they are asked.
class RecordingRemoteSites : public RemoteSites
{
public:
    bool uploadWorkingCopy(const QString&, const QString&, const QString&) override { return false; }
    void openFolder(const QString&, const QString&, const QString&) override {}
    bool openFile(const QString&) override { return false; }
    QString shownRemoteFolder() const override { return shown; }
    QVector<OpenConnection> openConnections() const override { return connections; }
    bool downloadShownSelection(const QString& folder, bool open) override
    {
        downloads << folder + (open ? QStringLiteral("|open") : QString());
        return true;
    }
    bool uploadThrough(int connection, const QStringList& localFiles) override
    {
        uploads << QString::number(connection) + QLatin1Char('|') + localFiles.join(QLatin1Char(','));
        return true;
    }

    QString shown;
    QVector<OpenConnection> connections;
    QStringList downloads;
    QStringList uploads;
};

struct RemoteSitesInstalled
{
    explicit RemoteSitesInstalled(RemoteSites* sites) { nrv::setRemoteSites(sites); }
    ~RemoteSitesInstalled() { nrv::setRemoteSites(nullptr); }
};

UniversalMenuItem transferItem(int command, const QString& hint)
{
    UniversalMenuItem item;
    item.command = command;
    item.caption = hint.isEmpty() ? QStringLiteral("Tallózás...") : hint;
    item.hint = hint;
    return item;
}

} // namespace

// The file panel with the file area's items in the shared context menu and in the panel's popup,
// as the program puts them.
struct FileMenuItemsTest : FileManagerHostTest
{
    ContextMenuHost menus{&host.window, host.registry, host.activeDocument()};
    FileMenuItems* items = files->contributeMenus(menus, host.activeDocument(), &addressDetails);

    FileMenuItemsTest() { items->addFilePanelTransfers(files->panel()->popupMenuUnfilled()); }
};

// The local pane lists a folder with one file.
class RemoteTransferMenus : public FileMenuItemsTest
{
protected:
    // The local pane lists the folder with a.txt current.
    bool listLocalFile()
    {
        writeFileBytes(local.filePath(QStringLiteral("a.txt")), "a");
        QSignalSpy listed(files->pane(), &FileManagerPane::listed);
        files->showPath(local.filePath(QStringLiteral("a.txt")), 0);
        return listed.wait(5000);
    }

    QMenu* popup = files->panel()->popupMenu();
    QTemporaryDir local;
};

// The details item of an address in the document opens the popup window's address page,
// captioned after the link checker's details command.
TEST_F(FileMenuItemsTest, AddressDetailsItemOpensTheAddressPage)
{
    UniversalMenuItem item;
    item.command = UniversalCommand::Address;
    item.subCommand = int(AddressCommand::Details);
    item.hint = QStringLiteral("http://127.0.0.1:9/oldal.html");
    menus.run(item, {});
    EXPECT_EQ(addressDetails.address(), item.hint);
    QWidget* popup = popups.window();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->windowTitle().contains(item.hint)) << popup->windowTitle().toStdString();
}

TEST_F(RemoteTransferMenus, DownloadFoldersNeedAConnectionInFrontAndCtrlOpensWhatArrives)
{
    QAction* down = action(cmd::mi_filedown);
    QAction* up = action(cmd::mifileup);
    ASSERT_TRUE(popup->actions().contains(down));
    ASSERT_TRUE(popup->actions().contains(up));
    EXPECT_FALSE(ActionRegistry::isComingLater(down));
    EXPECT_FALSE(ActionRegistry::isComingLater(up));

    // No remote sites: both submenus are off and say why; a folder item only shows the tip.
    emit popup->aboutToShow();
    EXPECT_FALSE(down->isEnabled());
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(down->toolTip().contains(QStringLiteral("távoli kapcsolat"))) << down->toolTip().toStdString();
    EXPECT_TRUE(up->toolTip().contains(QStringLiteral("távoli kapcsolat"))) << up->toolTip().toStdString();
    menus.run(transferItem(UniversalCommand::DownloadInto, QDir::tempPath()), Qt::NoModifier);
    ASSERT_EQ(messages.tips.size(), 1);
    EXPECT_EQ(messages.tips[0].number, 31);

    RecordingRemoteSites sites;
    RemoteSitesInstalled installed(&sites);
    // Connections open, but none in front: still nothing is fetched.
    sites.connections = {{QStringLiteral("anna"), QStringLiteral("example.org"), QStringLiteral("/www")}};
    menus.run(transferItem(UniversalCommand::DownloadInto, QDir::tempPath()), Qt::ControlModifier);
    EXPECT_TRUE(sites.downloads.isEmpty());
    EXPECT_EQ(messages.tips.size(), 1); // Ctrl held: no tip

    sites.shown = QStringLiteral("anna@example.org:/www");
    emit popup->aboutToShow();
    EXPECT_TRUE(down->isEnabled());
    EXPECT_EQ(down->toolTip(), QStringLiteral("Letöltés. A [Ctrl] lenyomva tartása: Letöltést követően megnyitás itt"));
    menus.run(transferItem(UniversalCommand::DownloadInto, QStringLiteral("/tmp/a")), Qt::NoModifier);
    menus.run(transferItem(UniversalCommand::DownloadInto, QStringLiteral("/tmp/b")), Qt::ControlModifier);
    EXPECT_EQ(sites.downloads, QStringList({"/tmp/a", "/tmp/b|open"}));
    EXPECT_EQ(messages.tips.size(), 2);

    // "Tallózás...": the chosen folder, nothing when the choice is cancelled.
    QStringList starts;
    QString answer;
    files->menuItems()->setFolderChooser([&](const QString& start) {
        starts << start;
        return answer;
    });
    menus.run(transferItem(UniversalCommand::DownloadInto, QString()), Qt::ControlModifier);
    EXPECT_EQ(starts.size(), 1);
    EXPECT_EQ(sites.downloads.size(), 2);
    answer = QStringLiteral("/tmp/c");
    menus.run(transferItem(UniversalCommand::DownloadInto, QString()), Qt::NoModifier);
    EXPECT_EQ(sites.downloads.last(), QStringLiteral("/tmp/c"));

    // The submenu lists the local pane's folder and the browse item.
    ASSERT_TRUE(listLocalFile());
    auto* downMenu = host.window.findChild<QMenu*>(QStringLiteral("subfiledown"));
    ASSERT_NE(downMenu, nullptr);
    emit downMenu->aboutToShow();
    const QStringList downItems = actionTexts(downMenu->actions());
    ASSERT_GE(downItems.size(), 2);
    EXPECT_EQ(downItems[0], local.path());
    EXPECT_TRUE(downItems.contains(QStringLiteral("Tallózás...")));
    // Run on its own, the command opens the list.
    down->trigger();
    EXPECT_TRUE(downMenu->isVisible());
    downMenu->hide();
}

TEST_F(RemoteTransferMenus, UploadItemsSendTheLocalSelectionThroughTheChosenConnection)
{
    QAction* up = action(cmd::mifileup);
    RecordingRemoteSites sites;
    RemoteSitesInstalled installed(&sites);
    sites.connections = {{QStringLiteral("anna"), QStringLiteral("example.org"), QStringLiteral("/www")},
                         {QString(), QStringLiteral("anon.example.org"), QStringLiteral("/")},
                         {QStringLiteral("bela"), QStringLiteral("example.net"), QStringLiteral("/home/bela")}};

    // Nothing selected on the local page: nothing to upload, and the tip says so.
    emit popup->aboutToShow();
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(up->toolTip().contains(QStringLiteral("Nincs feltölthető"))) << up->toolTip().toStdString();

    ASSERT_TRUE(listLocalFile());
    emit popup->aboutToShow();
    EXPECT_TRUE(up->isEnabled());
    auto* upMenu = host.window.findChild<QMenu*>(QStringLiteral("subfileup"));
    ASSERT_NE(upMenu, nullptr);
    emit upMenu->aboutToShow();
    // A connection without a user name is not offered; the hint keeps the connection's index.
    const QList<QAction*> items = upMenu->actions();
    ASSERT_EQ(actionTexts(items), QStringList({"a.txt > anna@example.org : /www", "a.txt > bela@example.net : /home/bela"}));
    items[1]->trigger();
    EXPECT_EQ(sites.uploads, QStringList{QStringLiteral("2|") + local.filePath(QStringLiteral("a.txt"))});
    // An index that names no connection sends nothing.
    menus.run(transferItem(UniversalCommand::UploadThrough, QStringLiteral("7")), Qt::NoModifier);
    menus.run(transferItem(UniversalCommand::UploadThrough, QStringLiteral("x")), Qt::NoModifier);
    EXPECT_EQ(sites.uploads.size(), 1);
}
