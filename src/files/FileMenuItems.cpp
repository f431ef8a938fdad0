/*
 * Serves the shared context menu from the file manager's side and carries out the items chosen in
 * it. The constructor enters the object as a menu source and registers its handlers, so later
 * calls come from the menu host. An item brings its data in its caption, hint or sub-command: a
 * path, a folder, the index of a connection or an address. Transfers with a remote site go through
 * nrv::remoteSites(), which is asked anew on each use because it may be null.
 */
#include "files/FileMenuItems.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/RemoteSites.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/routines/DesktopActions.h"
#include "documents/load/TabOpener.h"
#include "documents/save/RemoteCopies.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "files/FileManager.h"
#include "files/jobs/UrlDownloads.h"
#include "files/linkcheck/UrlDetailsPage.h"
#include "platform/FileDialogs.h"
#include "utils/DownloadNames.h"

FileMenuItems::FileMenuItems(FileManager& files, const Services& services, QObject* parent)
    : QObject(parent),
      m_files(files),
      m_window(services.window),
      m_menus(services.menus),
      m_actions(services.actions),
      m_activeDocument(services.activeDocument),
      m_documents(services.documents),
      m_addressDetails(services.addressDetails)
{
    // The menu host is given plain pointers to this object, so it has to live for as long as the
    // menus use them.
    m_menus.sources().filePanes = this;
    m_menus.sources().upload = this;
    m_menus.handle(UniversalCommand::DownloadInto, this, [this](const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers) {
        downloadInto(item, modifiers.testFlag(Qt::ControlModifier));
    });
    m_menus.handle(UniversalCommand::UploadThrough, this,
                   [this](const UniversalMenuItem& item, Qt::KeyboardModifiers) { uploadThrough(item); });
    m_menus.handle(UniversalCommand::Address, this, [this](const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers) {
        runAddress(AddressCommand(item.subCommand), item.hint, modifiers);
    });
    // The saved history: a folder shows in the file manager, a file opens.
    m_menus.handle(UniversalCommand::RecentEntry, this, [this](const UniversalMenuItem& item, Qt::KeyboardModifiers) {
        // The last character alone tells a folder from a file, without a look at the disk:
        // "/home/a/" is shown in the file manager, "/home/a" goes to the document opener.
        const QString entry = item.caption;
        if (entry.endsWith(QLatin1Char('/')) || entry.endsWith(QLatin1Char('\\')))
            m_files.showPath(entry, 1);
        else
            m_documents.opener().show(entry);
    });
}

QStringList FileMenuItems::favouriteFolders() const
{
    return m_files.favouriteFolders();
}

bool FileMenuItems::fileManagerOnFirstPage() const
{
    return m_files.localPageInFront();
}

QString FileMenuItems::leftPaneFolder() const
{
    return m_files.leftPaneFolder();
}

QString FileMenuItems::uploadName() const
{
    // On the local page the selection alone counts: with nothing selected value(0) is an empty
    // text and so is the name, even if a document is open.
    if (fileManagerOnFirstPage())
        return QFileInfo(m_files.selectedLocalFiles().value(0)).fileName();
    const QString file = m_activeDocument.fileName();
    // A document gives no upload name while its own name is not an absolute path, or when it lies
    // under RemoteCopies::folder(). Otherwise "/home/a/b.txt" gives "b.txt".
    if (file.isEmpty() || !QFileInfo(file).isAbsolute() || QFileInfo(file).absoluteFilePath().startsWith(RemoteCopies::folder()))
        return {};
    return QFileInfo(file).fileName();
}

// The order of openConnections() has to be kept, as uploadThrough() takes an item's number as an
// index into that list. Without remote sites the result is empty.
QVector<UploadSource::Connection> FileMenuItems::connections() const
{
    QVector<Connection> out;
    if (RemoteSites* sites = nrv::remoteSites())
        for (const RemoteSites::OpenConnection& c : sites->openConnections())
            out.push_back({c.user, c.host, c.folder});
    return out;
}

// Empty for a document without an absolute path. The separators are the platform's own;
// downloadInto() turns those of the chosen folder back before passing it on.
QString FileMenuItems::documentFolder() const
{
    const QString file = m_activeDocument.fileName();
    return file.isEmpty() || !QFileInfo(file).isAbsolute() ? QString() : QDir::toNativeSeparators(QFileInfo(file).absolutePath());
}

void FileMenuItems::addFilePanelTransfers(QMenu* popup)
{
    const auto fileCommands = m_actions.forArea<Area::Files>();
    // The popup places both.
    QAction* down = m_actions.actionToPlace(cmd::mi_filedown);
    QAction* up = m_actions.actionToPlace(cmd::mifileup);
    for (auto [a, kind] : {std::pair{down, 31}, std::pair{up, 32}}) {
        if (!a)
            continue;
        if (!a->menu())
            a->setMenu(new QMenu(m_window));
        QMenu* menu = a->menu();
        menu->setObjectName(kind == 31 ? QStringLiteral("subfiledown") : QStringLiteral("subfileup"));
        menu->setToolTipsVisible(true);
        m_menus.fillOnShow(menu, kind);
        // Run on its own (a shortcut, the used-actions history) the command opens its list at the mouse.
        fileCommands.handle(kind == 31 ? cmd::mi_filedown : cmd::mifileup, this, [menu] { menu->popup(QCursor::pos()); });
    }
    if (!popup)
        return;
    popup->setToolTipsVisible(true);
    connect(popup, &QMenu::aboutToShow, this, [this, down, up] {
        RemoteSites* sites = nrv::remoteSites();
        // The action's own tip is stored in a property on the first run, before a reason can
        // overwrite it. Later runs find the property valid and leave it alone; storing again would
        // save a reason as the command's own tip.
        const auto state = [](QAction* a, bool on, const QString& reason) {
            if (!a)
                return;
            // The command's own tip comes back once it applies again.
            if (!a->property("appliesTip").isValid())
                a->setProperty("appliesTip", a->toolTip());
            a->setEnabled(on);
            a->setToolTip(on ? a->property("appliesTip").toString() : reason);
        };
        state(down, sites && !sites->shownRemoteFolder().isEmpty(),
              QStringLiteral("Letöltéshez nyisson meg egy távoli kapcsolatot, és válassza ki a lapját."));
        const bool connected = !connections().isEmpty();
        // Builds the upload submenu's items just to see whether there are any. The two reasons
        // differ: without a connection the tip asks for one, with a connection but no items it
        // asks for a file to be selected.
        state(up, connected && !UniversalMenuModel::build(32, {}, {}, {}, m_menus.sources()).isEmpty(),
              connected ? QStringLiteral("Nincs feltölthető állomány: jelöljön ki egy állományt a helyi lapon.")
                        : QStringLiteral("Feltöltéshez nyisson meg egy távoli kapcsolatot."));
    });
}

void FileMenuItems::downloadInto(const UniversalMenuItem& item, bool ctrl)
{
    if (!ctrl)
        nrv::messages().showTip(31);
    RemoteSites* sites = nrv::remoteSites();
    if (!sites || sites->shownRemoteFolder().isEmpty())
        return;
    QString folder = item.hint;
    // An item without a folder in its hint is the one that asks, through the chooser set by
    // setFolderChooser() or else a dialog, both starting in the document's folder. An empty answer
    // means cancelled.
    if (folder.isEmpty()) {
        const QString start = documentFolder();
        folder = m_chooseFolder ? m_chooseFolder(start)
                                : QFileDialog::getExistingDirectory(m_window, UniversalMenuModel::cleanCaption(item.caption), start);
        if (folder.isEmpty())
            return;
    }
    if (!sites->downloadShownSelection(QDir::fromNativeSeparators(folder), ctrl))
        nrv::messages().showInfo(QStringLiteral("Nincs letölthető állomány kijelölve a távoli lapon."), MessageLevel::Information);
}

void FileMenuItems::uploadThrough(const UniversalMenuItem& item)
{
    RemoteSites* sites = nrv::remoteSites();
    bool ok = false;
    const int index = item.hint.toInt(&ok);
    // toInt() gives 0 for text that is no number, so without ok such an item would upload through
    // the first connection. The range is tested against the list as it is now: with two
    // connections open, "1" is valid and "2" ends here.
    if (!sites || !ok || index < 0 || index >= sites->openConnections().size())
        return;
    const QStringList selected = m_files.selectedLocalFiles();
    if (selected.isEmpty() || !sites->uploadThrough(index, selected))
        nrv::messages().showInfo(QStringLiteral("Nincs feltölthető állomány kijelölve a helyi lapon."), MessageLevel::Information);
}

void FileMenuItems::runAddress(AddressCommand command, const QString& address, Qt::KeyboardModifiers modifiers)
{
    // Files fetched from an address in a document go to the downloads folder under a plain
    // name; nothing fetched is ever run, only handed to the desktop after the user agrees.
    const QString name = safeDownloadName(address);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = ProgramFolders::dataPath(QStringLiteral("Downloads"));
    // An empty path marks an address that yields no usable name. Download then offers the name
    // "download", while Run stops with an error.
    const QString local = name.isEmpty() ? QString() : QDir(folder).filePath(name);
    // The Download callback copies this pointer and ctrl, so it needs neither this object nor the
    // locals of this call.
    FileManager* files = &m_files;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    switch (command) {
    case AddressCommand::Open:
        // An address of a profile's site opens its remote file; with Ctrl the address heads the new document.
        if (RemoteSites* sites = nrv::remoteSites(); sites && sites->openWebAddress(address))
            break;
        files->downloads().openAsDocument(address, name, ctrl);
        break;
    case AddressCommand::Download: {
        QDir().mkpath(folder);
        const QString target =
            selectSaveFile(m_window, folder, local.isEmpty() ? QDir(folder).filePath(QStringLiteral("download")) : local, QString());
        if (target.isEmpty())
            break;
        // With Ctrl the file manager shows the saved file.
        files->downloads().saveToFile(address, target, [files, ctrl](const QString& file) {
            if (ctrl)
                files->showPath(file, 1);
        });
        break;
    }
    case AddressCommand::Run: {
        if (local.isEmpty()) {
            nrv::messages().showOperationFailed(nrv::texts().word(61), address, MessageLevel::Error);
            break;
        }
        QDir().mkpath(folder);
        // The place is not asked for here. The question about opening is put in the callback, not
        // before the download, and a No leaves the file where it is.
        files->downloads().saveToFile(address, local, [](const QString& file) {
            if (nrv::messages().ask(QStringLiteral("A letöltött állomány megnyitása a rendszer alapértelmezett programjával?\n") + file,
                                    Question::YesNo)
                == Answer::Yes)
                openOrRun(file); // opened by its type; the execute bit is never set
        });
        break;
    }
    case AddressCommand::Preview:
        openAddressInBrowser(address);
        break;
    case AddressCommand::Details:
        if (m_addressDetails) {
            m_addressDetails->showAddress(address,
                                          m_actions.contains(cmd::mi_linkcontrol1) ? m_actions.text(cmd::mi_linkcontrol1) : QString());
        }
        break;
    }
}
