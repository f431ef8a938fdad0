/*
 * Joins the file panel to the rest of the program: commands act on the local pane or on the remote
 * page in front, and their results go to the editor, the clipboard or the panel. Handlers that
 * serve both ask remotePage() when they run and fall back to the pane. The panel's contents are
 * made late, so preparePane() waits for whenContentsMade(). Showing the panel goes through
 * setPanelShown(), which keeps the menu command in step. Favourites, shell, markup insertion and
 * remote sites are connected afterwards by their own calls.
 */
#include "files/FileManagerFeature.h"
#include "files/FileMenuItems.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QFileInfo>
#include <QStandardPaths>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <iterator>

#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/capabilities/SystemShell.h"
#include "files/favourites/FavouritesPanel.h"
#include "core/TextTables.h"
#include "core/capabilities/MarkupInsertion.h"
#include "core/commands/ActionRegistry.h"
#include "core/routines/TemplateFilling.h"
#include "core/settings/CodeTemplates.h"
#include "files/manager/PaneOperations.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/widgets/GridText.h"
#include "documents/model/Document.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/load/DocumentLoader.h"
#include "files/manager/FileListModel.h"
#include "files/remote/RemoteConnection.h"
#include "files/remote/RemotePage.h"
#include "files/remote/RemoteLogView.h"
#include "files/remote/RemoteProfilesCommand.h"
#include "files/workspace/Workspaces.h"
#include "documents/load/RemoteReference.h"
#include "documents/load/TabOpener.h"
#include "documents/save/RemoteCopies.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/EditorContextMenu.h"
#include "core/jobs/FileJobRunner.h"
#include "documents/window/DocumentFileMoves.h"
#include "files/jobs/FileJobWork.h"
#include "files/jobs/UrlDownloads.h"
#include "files/manager/FileManagerPane.h"
#include "files/manager/FilePanel.h"
#include "files/manager/FolderReader.h"
#include "editor/capabilities/WindowHost.h"
#include "files/manager/FileOpenModes.h"
#include "files/manager/LoadedDocumentsList.h"
#include "platform/InputAndClipboard.h"
#include "utils/TextPlaces.h"
#include "core/routines/FailureMessages.h"

namespace {
constexpr const auto& kModes = fileOpenModes::kButtons;
} // namespace

FileManagerFeature::FileManagerFeature(QMainWindow* window, ActionRegistry& actions, DocumentWorkspace& documents, WindowHost& host)
    : QObject(window), m_window(window), m_actions(actions), m_documents(documents), m_host(host)
{
    const auto fileCommands = m_actions.forArea<Area::Files>();
    // The pane's commands become QActions with its tool bars and popup, when it is first shown.
    const ActionId navigation[] = {cmd::mi_up,        cmd::mi_refresh, cmd::mi_changedir, cmd::mi_linktofile,
                                   cmd::mifileoption, cmd::micolwidth, cmd::mifavdirs,    cmd::miremote0};
    // The picture is given in a callback that runs when the QAction comes into being; asking for
    // the actions here would make them at start.
    for (ActionId n : navigation)
        m_actions.whenMade(n, this, [](QAction* a) { FilePanel::givePicture(a); });
    for (ActionId n : kModes)
        m_actions.whenMade(n, this, [](QAction* a) { FilePanel::givePicture(a); });
    FilePanel::Commands commands;
    // The ids are copied into a vector because navigation is a local array, gone by the time the
    // panel calls this.
    commands.navigation = [this, ids = std::vector<ActionId>(std::begin(navigation), std::end(navigation))] { return commandsOf(ids); };
    commands.modes = [this] { return commandsOf(std::vector<ActionId>(std::begin(kModes), std::end(kModes))); };
    // Builds the pane's popup in the order listed. A null entry marks a separator, mi_cut stands
    // for the three clipboard actions, and a command for which there is no action is left out.
    commands.popup = [this, window] {
        QList<QAction*> popup;
        const ActionId separator{nullptr};
        for (ActionId n : std::initializer_list<ActionId>{cmd::mifileopen,
                                                          cmd::mifilerun,
                                                          cmd::mifilecontent,
                                                          cmd::mifileopencode,
                                                          cmd::mifileinsertpath,
                                                          separator,
                                                          cmd::mi_up,
                                                          cmd::mi_renamefile,
                                                          cmd::mi_delfile,
                                                          separator,
                                                          cmd::mi_cut,
                                                          separator,
                                                          cmd::mi_filedown,
                                                          cmd::mifileup,
                                                          separator,
                                                          cmd::subnew,
                                                          cmd::mi_newfile,
                                                          cmd::mi_newdir,
                                                          cmd::mi_opendir,
                                                          cmd::mi_opendir3,
                                                          cmd::mishowsystemmenu,
                                                          cmd::mi_newfavoritedir,
                                                          cmd::mi_cmdleft,
                                                          cmd::mi_leftproperties,
                                                          cmd::mi_clipboardfile,
                                                          separator,
                                                          cmd::mi_fileop1,
                                                          cmd::mi_fileop2,
                                                          cmd::mi_fileop3,
                                                          separator,
                                                          cmd::mi_opsingleclick,
                                                          cmd::miclose3}) {
            if (!n.name)
                popup << static_cast<QAction*>(nullptr);
            else if (qstrcmp(n.name, cmd::mi_cut.name) == 0)
                popup << fileClipboardActions(window);
            else if (QAction* a = m_actions.actionToPlace(n))
                popup << a;
        }
        return popup;
    };

    m_actions.whenMade(cmd::mifavdirs, this, [this, window](QAction* favourites) {
        auto* menu = new QMenu(window);
        // Filled anew at each opening, so favourites added or removed in between are seen.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillFavouriteFoldersMenu(menu); });
        favourites->setMenu(menu);
    });
    // New documents of each kind, as the main menu's "Új dokumentum" makes them.
    m_actions.whenMade(cmd::subnew, this, [this, window](QAction* newDocuments) {
        auto* menu = new QMenu(window);
        for (ActionId n : std::initializer_list<ActionId>{cmd::mi_newtxt, cmd::mi_newhtml, cmd::mi_newjs, cmd::mi_newphp, ActionId{nullptr},
                                                          cmd::mi_otherpatterns}) {
            if (!n.name)
                menu->addSeparator();
            else if (QAction* a = m_actions.actionToPlace(n))
                menu->addAction(a);
        }
        newDocuments->setMenu(menu);
    });
    // Downloading from and uploading to remote sites: the context menus fill these when they open.
    for (ActionId n : {cmd::mi_filedown, cmd::mifileup})
        m_actions.whenMade(n, this, [window](QAction* a) { a->setMenu(new QMenu(window)); });
    // The recently used remote connections and the profile panel; the remote sites fill it.
    m_actions.whenMade(cmd::miremote0, this, [this](QAction* remote) { remote->setMenu(remoteMenu()); });
    // Without mi_filebar the panel gets the fixed title, and neither the toggle nor the close
    // signal is connected; setPanelShown() then works on the panel directly.
    const bool show = m_actions.contains(cmd::mi_filebar);
    // The background file jobs are there before the pane is made: downloads and other features
    // use them from the start. They end after this feature and before the panel.
    m_jobs = new FileJobRunner(window);
    m_panel = new FilePanel(show ? frame::cleanCaption(m_actions.text(cmd::mi_filebar)) : QStringLiteral("Állománykezelő"),
                            std::move(commands), window, m_jobs);
    window->addDockWidget(Qt::LeftDockWidgetArea, m_panel);
    m_panel->hide();
    m_loaded = new LoadedDocumentsList(documents.documents(), this);
    m_downloads = new UrlDownloads(*m_jobs, documents, this);

    // The options read at start, applied to the pane when it is made.
    FileManagerOptions o;
    const Settings& s = nrv::settings();
    // An empty text counts as not set, so the fallback applies, while a stored "off" is still
    // honoured.
    const auto flag = [&s](Setting setting, bool fallback) { return s.text(setting).isEmpty() ? fallback : s.flag(setting); };
    o.showHidden = flag(Setting::FileManagerShowHidden, true);
    o.relativeInsert = flag(Setting::FileManagerInsertPathRelative, true);
    o.pathMask = s.text(Setting::FileManagerInsertPathMask).isEmpty() ? o.pathMask : s.text(Setting::FileManagerInsertPathMask);
    o.delimiter =
        s.text(Setting::FileManagerInsertStringDelimiter).isEmpty() ? o.delimiter : s.text(Setting::FileManagerInsertStringDelimiter);
    // The options are held by value until the pane exists, which may be long after the constructor
    // has ended.
    m_panel->whenContentsMade([this, o] { preparePane(o); });

    if (show) {
        fileCommands.handleToggled(cmd::mi_filebar, this, [this](bool on) { setPanelShown(on); });
        // Closing by hand unchecks the command, and its toggle then calls setPanelShown(false)
        // with the command already in step.
        connect(m_panel, &FilePanel::closedByUser, this, [this] { m_actions.setChecked(cmd::mi_filebar, false); });
    }
    // The start folder is listed when the local page appears with nothing listed; later visits
    // keep the folder that is shown.
    connect(m_panel, &FilePanel::localPageShown, this, [this] {
        if (!pane()->hasListed())
            listStartFolder();
    });
    connect(m_panel, &FilePanel::loadedEntryActivated, this, [this](const QString& entry) { m_documents.tabs().activateEntry(entry); });

    // The pattern of many handlers below: a remote page in front does the work itself, otherwise
    // the local page is brought forward and the pane does it.
    fileCommands.handle(cmd::mi_up, this, [this] {
        if (RemotePage* remote = remotePage())
            remote->goUp();
        else
            onLocalPage([this] { pane()->goUp(); });
    });
    fileCommands.handle(cmd::mi_refresh, this, [this] {
        if (RemotePage* remote = remotePage()) {
            remote->connection().requestList(QString());
            return;
        }
        // A refresh reads the current folder again; with nothing listed yet there is none, and the
        // start folder is taken.
        onLocalPage([this] { pane()->hasListed() ? pane()->changeDir(pane()->currentFolder()) : listStartFolder(); });
    });
    fileCommands.handle(cmd::mi_changedir, this, [this] { onLocalPage([this] { pane()->chooseDir(); }); });
    // The desktop's list of recently used files, shown in the file pane.
    fileCommands.handle(cmd::mi_opendir4, this, [this] {
        const QString recent =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/recently-used.xbel");
        if (QFileInfo::exists(recent))
            showPath(recent, 1);
        else
            nrv::messages().showInfo(nrv::texts().message(71) + QStringLiteral("\r\n") + recent, MessageLevel::Information);
    });
    // On a remote page: "user@host:path" lines of the selected entries go to the editor.
    fileCommands.handle(cmd::mi_linktofile, this, [this] {
        // m_markup is looked at when the command runs, since setMarkupInsertion() may give or
        // withdraw it later. Without an open document nothing is inserted.
        if (RemotePage* remote = remotePage(); remote && m_markup && m_documents.tabs().documentAt(-1))
            if (const QString names = remote->remoteNames(); !names.isEmpty())
                m_markup->insertMarkup({.code = names, .toDocument = true});
    });
    // The remote names go with remote pages, choosing a local folder with the others.
    const auto pageCommands = [this] {
        // Asks for the page in front instead of using the index from the signal, so the same
        // function can also set the state at start, when there are no pages yet.
        const bool remote = remotePage() != nullptr;
        m_actions.setEnabled(cmd::mi_linktofile, remote);
        for (ActionId n : {cmd::mi_changedir, cmd::mi_cmdleft})
            m_actions.setEnabled(n, !remote);
    };
    // pages() would make the contents at once, so the connection waits until they exist.
    m_panel->whenContentsMade([this, pageCommands] { connect(m_panel->pages(), &QTabWidget::currentChanged, this, pageCommands); });
    pageCommands();
    fileCommands.handle(cmd::mifileoption, this, [this] { pane()->toggleOptionsPanel(); });
    // The toggle says which way the columns now go: with few rows the two look alike.
    fileCommands.handle(cmd::micolwidth, this, [this] {
        const auto say = [](bool fitted) {
            nrv::messages().showInfo(fitted ? QStringLiteral("Oszlopszélesség: a tartalomhoz igazítva")
                                            : QStringLiteral("Oszlopszélesség: egyenlő oszlopok"),
                                     MessageLevel::Plain);
        };
        if (RemotePage* remote = remotePage()) {
            say(remote->toggleColumnWidths());
            return;
        }
        onLocalPage([this, say] {
            pane()->autoColumnWidths(true);
            // Read after the switch, so the message names the widths now in force.
            say(pane()->fitColumns());
        });
    });
    fileCommands.handle(cmd::mifileopen, this, [this] { openSelection(); });
    fileCommands.handle(cmd::mifilerun, this, [this] {
        if (RemotePage* remote = remotePage())
            remote->downloadSelected(int(RemoteConnection::AfterDownload::OpenWithProgram));
        else
            onLocalPage([this] { pane()->runSelected(); });
    });
    fileCommands.handle(cmd::mi_renamefile, this, [this] {
        if (RemotePage* remote = remotePage())
            remote->askRename();
        else
            onLocalPage([this] { pane()->renameSelected(); });
    });
    fileCommands.handle(cmd::mi_delfile, this, [this] {
        if (RemotePage* remote = remotePage())
            remote->askDelete();
        else
            onLocalPage([this] { pane()->deleteSelected(); });
    });
    // The number goes to copyText(): 1 gives names, 2 paths and 3 the text of the grid's
    // selection. It is captured by value, because the loop variable changes.
    for (int which = 1; which <= 3; ++which)
        fileCommands.handle(which == 1       ? cmd::mi_fileop1
                                : which == 2 ? cmd::mi_fileop2
                                             : cmd::mi_fileop3,
                            this, [this, which] {
                                const QString text = copyText(which);
                                if (!text.isEmpty())
                                    setClipboardText(text);
                            });

    // The mode buttons: one of them is what a double click on a file does; a click on one
    // also runs it on the selection.
    auto* group = new QActionGroup(this);
    // The group keeps one mode checked at a time; runFileActivation() counts on that when it stops
    // at the first checked one.
    group->setExclusive(true);
    for (ActionId n : kModes)
        m_actions.whenMade(n, this, [group](QAction* a) { group->addAction(a); });
    fileCommands.handle(cmd::tbf1, this, [this] { openSelection(); });
    // Runs the pane's selection without bringing the local page forward, unlike mifilerun.
    fileCommands.handle(cmd::tbf2, this, [this] {
        if (RemotePage* remote = remotePage())
            remote->downloadSelected(int(RemoteConnection::AfterDownload::OpenWithProgram));
        else
            pane()->runSelected();
    });

    // The modifier keys are read when the command runs: Ctrl picks the local copy of a remote
    // file.
    fileCommands.handle(cmd::miview1, this, [this] { showCurrentFile(QApplication::keyboardModifiers()); });
    // The editor's menu shows the current file in the file manager.
    if (auto* editorMenu = window->findChild<EditorContextMenu*>(QStringLiteral("popHtml")))
        if (QAction* view = m_actions.actionToPlace(cmd::miview1))
            editorMenu->addOperation(view);

    addFileCommands();
}

FileManagerFeature::~FileManagerFeature() = default;

// Made at the first request and then shared: later calls get the same menu, which belongs to the
// window.
QMenu* FileManagerFeature::remoteMenu()
{
    if (!m_remoteMenu)
        m_remoteMenu = new QMenu(m_window);
    return m_remoteMenu;
}

// Runs when the panel's contents have been made. It gives the pane its options and the active
// document and connects its signals; before that there is no pane to receive them.
void FileManagerFeature::preparePane(const FileManagerOptions& options)
{
    FileManagerPane* p = m_panel->pane();
    p->setOptions(options);
    p->setActiveDocument(&m_host.activeDocument());
    // The lock files this program made beside documents are never listed.
    p->setExcludedFiles([this] { return m_documents.locks().own().files(); });
    connect(p, &FileManagerPane::openWanted, this, [this](const QString& file) { m_documents.opener().openFile(file); });
    // fileActivated leaves it to the checked mode what happens to the file, whereas openWanted
    // above opens the named file in any mode.
    connect(p, &FileManagerPane::fileActivated, this, &FileManagerFeature::runFileActivation);
    connect(p, &FileManagerPane::fileMoved, this,
            [this](const QString& from, const QString& to) { DocumentFileMoves::moved(m_documents, from, to); });
    if (m_actions.contains(cmd::mi_delfile))
        p->setDeleteReportCaption(m_panel->windowTitle() + QStringLiteral(" > ") + frame::cleanCaption(m_actions.text(cmd::mi_delfile)));
    m_loaded->setList(m_panel->loadedList());
}

// Chooses what the pane shows: an existing path selected in the text, else the document's file.
// With an unsaved document and no such selection the path is empty, and showPath() does nothing.
void FileManagerFeature::showCurrentFile(Qt::KeyboardModifiers modifiers)
{
    EditorView* e = m_documents.tabs().view(-1);
    if (!e) {
        showNoDocument();
        return;
    }
    const Document* d = m_documents.tabs().documentAt(-1);
    const QString file = d && d->hasFile() ? d->path() : QString();
    // A working copy of a remote file is shown in its site's folder; Ctrl shows the local copy.
    if (RemoteCopies::isWorkingCopy(file) && !(modifiers & Qt::ControlModifier)) {
        RemoteReference::open(file);
        return;
    }
    QString path = file;
    if (e->selAvail()) {
        QString selected = e->selText().trimmed();
        // A leading slash is also tried from the document's folder: in /site/index.html the
        // selection "/img/a.png" becomes "/site/img/a.png", unless it exists as it stands.
        if (selected.startsWith(QLatin1Char('\\')) || selected.startsWith(QLatin1Char('/')))
            if (!file.isEmpty() && !QFileInfo::exists(selected))
                selected = QFileInfo(file).absolutePath() + QLatin1Char('/') + selected.mid(1);
        if (QFileInfo::exists(selected))
            path = selected;
    }
    showPath(path, 0);
}

QString FileManagerFeature::localWorkDir() const
{
    // Empty on a remote page and before the contents are made; the terminal command takes empty as
    // nothing to do.
    return remotePage() || !m_panel->contentsMade() ? QString() : pane()->workDir(false);
}

QString FileManagerFeature::shownFolder() const
{
    const RemotePage* remote = remotePage();
    QString folder = remote ? remote->folder() : paneFolder();
    if (folder.isEmpty())
        return {};
    // The closing slash marks the entry as a folder, and favouriteFolders() picks entries by it. A
    // remote site "s" in folder /www gives "s:/www/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return remote ? remote->connection().siteName() + QLatin1Char(':') + folder : folder;
}

QString FileManagerFeature::selectedLocalPath() const
{
    return localPageInFront() ? m_panel->itemPath(FileListModel::kNameColumn) : QString();
}

bool FileManagerFeature::localPageInFront() const
{
    return m_panel->currentPage() == FilePanel::LocalPage;
}

QString FileManagerFeature::leftPaneFolder() const
{
    // listedPane() is null until a folder has been listed, which makes the answer empty here and
    // in selectedLocalFiles().
    return listedPane() ? pane()->currentFolder() : QString();
}

QStringList FileManagerFeature::selectedLocalFiles() const
{
    return listedPane() ? pane()->collectSelection(FileManagerPane::ExistingFiles, true) : QStringList();
}

// Keeps the order of the ids. An id without an action is skipped, so the list can be shorter than
// what was asked for.
QList<QAction*> FileManagerFeature::commandsOf(const std::vector<ActionId>& ids) const
{
    QList<QAction*> list;
    for (ActionId n : ids)
        if (QAction* a = m_actions.actionToPlace(n))
            list << a;
    return list;
}

QList<QAction*> FileManagerFeature::fileClipboardActions(QObject* owner)
{
    // The edit commands' captions and keys, acting on the pane whatever has the focus; their
    // keys live only in the popup, where the main window's own serve the focused pane.
    const struct
    {
        ActionId command;
        const char* name;
        // copyOrCut(true) copies and copyOrCut(false) cuts.
        std::function<void(FileManagerPane*)> run;
    } items[] = {
        {cmd::mi_cut, "popupfilecut", [](FileManagerPane* p) { p->copyOrCut(false); }},
        {cmd::mi_copy, "popupfilecopy", [](FileManagerPane* p) { p->copyOrCut(true); }},
        {cmd::mi_paste, "popupfilepaste", [](FileManagerPane* p) { p->pasteFromClipboard(); }},
    };
    QList<QAction*> out;
    for (const auto& item : items) {
        QAction* source = m_actions.actionToPlace(item.command); // mirrored: its picture, caption and key
        // Caption, picture and key are copied when the popup is built; a missing source action
        // leaves them empty.
        auto* a = new QAction(source ? source->icon() : QIcon(), source ? source->text() : QString(), owner);
        a->setObjectName(QString::fromLatin1(item.name));
        if (source) {
            a->setShortcut(source->shortcut());
            // A second action with the same key in window scope would make the key ambiguous for
            // Qt, and neither action would be triggered. In widget scope it needs the focus on a
            // widget that carries the action.
            a->setShortcutContext(Qt::WidgetShortcut);
            a->setShortcutVisibleInContextMenu(true);
        }
        // The step is copied, since items[] ends with this method; the pane is looked up when the
        // action is triggered.
        connect(a, &QAction::triggered, this, [this, run = item.run] { run(pane()); });
        out << a;
    }
    return out;
}

FileManagerPane* FileManagerFeature::pane() const
{
    return m_panel->pane();
}

FileManagerPane* FileManagerFeature::listedPane() const
{
    // The contents are tested first, so that the pane is not asked before it is there.
    return m_panel->contentsMade() && m_panel->pane()->hasListed() ? m_panel->pane() : nullptr;
}

// Needs only the contents, where listedPane() also needs a listing; before the first one the
// pane's own answer is passed on.
QString FileManagerFeature::paneFolder() const
{
    return m_panel->contentsMade() ? pane()->currentFolder() : QString();
}

FileJobRunner& FileManagerFeature::jobs() const
{
    return *m_jobs;
}

// Moves the file in a job and reports when it ends. The work has its own copies of the two paths
// and uses nothing of this object. On failure a message names the target; on success the pane goes
// to the moved file. After that the caller's function, if given, runs in both cases, with true for
// success.
void FileManagerFeature::moveInBackground(const QString& from, const QString& to, std::function<void(bool)> done)
{
    // The jobs end later than this feature, so an outcome can arrive when it is gone; the pane is
    // then left out, but the caller's function still runs.
    QPointer<FileManagerFeature> self(this);
    jobs().run(
        {}, [from, to](const FileJobs::StopCheck&) { return FileJobs::moveFile(from, to); },
        [self, to, done = std::move(done)](const FileJobs::Outcome& outcome) {
            // An error without text gets message 2 in its place.
            if (outcome.failed())
                nrv::messages().showInfo((outcome.error.trimmed().isEmpty() ? nrv::texts().message(2) : outcome.error) + QLatin1Char('\n')
                                             + to,
                                         MessageLevel::Error);
            else if (self)
                self->pane()->locate(to);
            if (done)
                done(!outcome.failed());
        });
}

bool FileManagerFeature::panelShown() const
{
    return !m_panel->isHidden();
}

// Shows or hides the panel and keeps the command in step. With the command unchecked,
// setPanelShown(true) only checks it; the toggle calls this method again, now both agree, and the
// second call does the showing. Changing the panel directly elsewhere would leave the command in
// the wrong state.
void FileManagerFeature::setPanelShown(bool shown)
{
    if (m_actions.contains(cmd::mi_filebar) && m_actions.isChecked(cmd::mi_filebar) != shown) {
        m_actions.setChecked(cmd::mi_filebar, shown); // comes back here through its toggle
        return;
    }
    m_panel->setVisible(shown);
    if (!shown)
        return;
    // The width is set at the first showing; later ones keep what the user has made of it.
    if (!m_sized) {
        m_sized = true;
        m_window->resizeDocks({m_panel}, {320}, Qt::Horizontal);
    }
    if (m_panel->currentPage() == FilePanel::LocalPage) {
        // Lists the start folder if nothing is listed yet, unless showPath() has switched that off
        // because it is about to list its own. In the other cases the keyboard goes to the list.
        if (!pane()->hasListed() && m_listOnShow)
            listStartFolder();
        else
            pane()->grid()->setFocus();
    }
}

void FileManagerFeature::listStartFolder()
{
    // The active document's folder, else the folder listed last, else the home folder.
    const Document* d = m_documents.tabs().view(-1) ? m_documents.tabs().documentAt(-1) : nullptr;
    // A working copy of a remote file does not decide the start folder: the text stays empty, and
    // the folder listed last is the next choice.
    const QString documentFile = d && d->hasFile() && !RemoteCopies::isWorkingCopy(d->path()) ? d->path() : QString();
    pane()->changeDir(ProgramFolders::browseFolder({documentFile, nrv::settings().text(Setting::FileManagerPath)}));
}

// Until this is called, favouriteFolders() returns nothing. The handler is tied to the favourites
// panel, and shownFolder() is asked when the command runs, so a remote folder can be added as
// well.
void FileManagerFeature::serveFavourites(FavouritesPanel& favourites)
{
    const auto fileCommands = m_actions.forArea<Area::Files>();
    m_favourites = &favourites;
    fileCommands.handle(cmd::mi_newfavoritedir, &favourites, [this, panel = &favourites] { panel->addFavouriteAndSay(shownFolder()); });
}

// The shell is captured by reference and has to live as long as these commands can run.
void FileManagerFeature::serveShell(SystemShell& shell)
{
    const auto fileCommands = m_actions.forArea<Area::Files>();
    // A terminal in the pane's folder; nothing while a remote site is shown.
    fileCommands.handle(cmd::mi_cmdleft, this, [this, &shell] {
        if (const QString folder = localWorkDir(); !folder.isEmpty())
            shell.openTerminal(folder);
    });
    fileCommands.handle(cmd::mishowsystemmenu, this, [this, &shell] { shell.showFileMenuOf(selectedLocalPath()); });
}

// The order matters. The local page comes forward first, so that opening the panel finds it in
// front; a missing path then ends the method before the panel opens; and the wanted path is
// located last, when the panel is shown.
void FileManagerFeature::showPath(const QString& path, int mode)
{
    if (path.isEmpty() || mode < 0 || mode >= 2)
        return;
    m_panel->pages()->setCurrentIndex(FilePanel::LocalPage);
    if (saidMissing(path))
        return;
    if (!panelShown()) {
        // The path is listed in place of the start folder.
        m_listOnShow = false;
        setPanelShown(true);
        // Back on, so that a later showing lists the start folder if nothing is listed by then.
        m_listOnShow = true;
    }
    pane()->locate(path);
}

// True when the message was given and the caller should stop. With /a/b/c.txt gone but /a/b there
// the answer is false, as the pane can still show the folder; with both gone the path is reported.
bool FileManagerFeature::saidMissing(const QString& path) const
{
    const QFileInfo info(path);
    if (info.exists() || QFileInfo(info.absolutePath()).isDir())
        return false;
    nrv::messages().showInfo(fillPlaces(nrv::texts().message(159), QStringLiteral("\r\n") + path), MessageLevel::Information);
    return true;
}

QString FileManagerFeature::copyText(int which) const
{
    if (RemotePage* remote = remotePage()) {
        if (which == 3)
            return gridSelectionText(remote->grid());
        QStringList names = remote->selectedPaths();
        // "/www/a.txt" has its last slash at 4, so "a.txt" remains. A path without a slash stays
        // whole, as -1 + 1 is 0.
        if (which == 1)
            for (QString& name : names)
                name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        return names.join(QLatin1Char('\n'));
    }
    if (which == 3)
        return gridSelectionText(pane()->grid());
    return m_panel->selectedNames(which == 2).join(QLatin1Char('\n'));
}

// The list of favourites also holds entries that are no folders; the closing slash alone tells
// them apart.
QStringList FileManagerFeature::favouriteFolders() const
{
    QStringList folders;
    if (m_favourites)
        for (const QString& entry : m_favourites->lists().dirFiles)
            if (entry.endsWith(QLatin1Char('/')))
                folders << entry;
    return folders;
}

void FileManagerFeature::fillFavouriteFoldersMenu(QMenu* menu)
{
    menu->clear();
    const QStringList folders = favouriteFolders();
    for (const QString& folder : folders) {
        QAction* item = menu->addAction(folder);
        // A remote folder (user@host:path/) opens its site; any other shows in the pane.
        connect(item, &QAction::triggered, this, [this, folder] {
            // open() is tried first, and its result says whether the entry was a remote one.
            if (!RemoteReference::open(folder))
                pane()->changeDir(folder, false, true);
        });
    }
    if (folders.isEmpty()) {
        // Said in the menu itself, so that the button never opens an empty list.
        QAction* none = menu->addAction(QStringLiteral("Nincs még kedvenc könyvtár"));
        none->setEnabled(false);
    }
}

// A panel whose contents were not made has no listing to stop.
void FileManagerFeature::stop()
{
    if (m_panel->contentsMade())
        pane()->stopListing();
}

// The page is chosen before the panel opens, because setPanelShown() looks at the current page to
// decide whether to list the start folder. With open false a hidden panel stays hidden.
void FileManagerFeature::showPage(int page, bool open)
{
    m_panel->setCurrentPage(page);
    if (open && !panelShown())
        setPanelShown(true);
}

// Brings the local page forward and then runs the step within the call. This is needed even when
// remotePage() is null, since a page that is neither local nor remote may be in front.
void FileManagerFeature::onLocalPage(const std::function<void()>& step)
{
    if (m_panel->pages()->currentIndex() != FilePanel::LocalPage)
        m_panel->pages()->setCurrentIndex(FilePanel::LocalPage);
    step();
}

QString FileManagerFeature::remotePathsToInsert(const RemotePage& page) const
{
    // Web addresses (setting 434), else paths relative to the active working copy of that site.
    const QString withUrl = nrv::settings().text(Setting::FileManagerInsertPathWithURL);
    // An unset setting counts as web addresses, like one that is on.
    if (withUrl.isEmpty() || nrv::settings().flag(Setting::FileManagerInsertPathWithURL))
        return page.pathsToInsert(true, QString());
    const Document* d = m_documents.tabs().documentAt(-1);
    const QString remote = d && d->hasFile() ? page.connection().remotePathOf(d->path()) : QString();
    // The folder part of the remote path is the base: "/www/index.html" gives "/www", and
    // "/index.html", whose slash is at 0, gives "/" through the lower limit of 1.
    return page.pathsToInsert(false,
                              remote.isEmpty() ? QString() : remote.left(std::max<qsizetype>(1, remote.lastIndexOf(QLatin1Char('/')))));
}

QString FileManagerFeature::remoteTagsToInsert(const RemotePage& page) const
{
    // Each path or web address as the tag's address and its text; a remote picture is not measured.
    const Document* d = m_documents.tabs().documentAt(-1);
    const QString saved = d && d->hasFile() ? d->path() : QString();
    QStringList code;
    for (const QString& line : remotePathsToInsert(page).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        code << buildFileTag(line, line, true, false, true, false, saved, m_tagTemplates);
    return code.join(QLatin1Char('\n'));
}

RemotePage* FileManagerFeature::remotePage() const
{
    // A connection's page is added to the made pages only.
    const QTabWidget* pages = m_panel->madePages();
    // Null before the contents are made and while another kind of page is in front. The handlers
    // take null as the sign to work locally.
    return pages ? qobject_cast<RemotePage*>(pages->currentWidget()) : nullptr;
}

int FileManagerFeature::openMode() const
{
    return fileOpenModes::checked(m_actions);
}

// Opens what is selected on the page in front. A remote page downloads into the editor. On the
// local page a selected folder is entered and nothing is opened. Otherwise the files are opened
// one after the other, and the active document gets the focus.
void FileManagerFeature::openSelection()
{
    if (RemotePage* remote = remotePage()) {
        remote->downloadSelected(int(RemoteConnection::AfterDownload::OpenInEditor));
        return;
    }
    if (m_panel->pages()->currentIndex() == FilePanel::LocalPage && pane()->enterSelectedFolder())
        return;
    for (const QString& file : m_panel->selectedNames(true)) {
        // Asked before each file, so that closing the program stops the rest.
        if (nrv::closingFlag)
            break;
        m_documents.opener().openFile(file);
    }
    m_documents.tabs().focusActive(true);
}

// Decides what a double click in the pane does. Ctrl goes to tbf2 when that is enabled, whatever
// mode is checked; otherwise the checked mode decides. If that one is disabled, as tbf3 is without
// markup insertion, nothing happens.
void FileManagerFeature::runFileActivation(Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & Qt::ControlModifier) && m_actions.isEnabled(cmd::tbf2)) {
        m_actions.trigger(cmd::tbf2);
        return;
    }
    for (ActionId n : kModes)
        if (m_actions.isChecked(n) && m_actions.isEnabled(n)) {
            // tbf1 is done directly on the pane; its command would go through openSelection(),
            // which can also enter a selected folder.
            if (qstrcmp(n.name, cmd::tbf1.name) == 0) {
                pane()->openSelected();
                m_documents.tabs().focusActive(true);
            } else {
                m_actions.trigger(n);
            }
            return;
        }
}

// Gives or withdraws the object that puts text into the document. Null disables the six commands
// that need it and returns before handlers are registered. Handlers from an earlier call stay,
// which is why the insertion steps test m_markup again when they run.
void FileManagerFeature::setMarkupInsertion(MarkupInsertion* markup)
{
    const auto fileCommands = m_actions.forArea<Area::Files>();
    m_markup = markup;
    for (ActionId n : {cmd::mifilecontent, cmd::mifileinsertpath, cmd::mifileopencode, cmd::tbf3, cmd::tbf4, cmd::tbf5})
        m_actions.setEnabled(n, markup != nullptr);
    if (!markup)
        return;
    const auto insert = [this](const QString& code) {
        if (m_markup && !code.isEmpty() && m_documents.tabs().documentAt(-1))
            m_markup->insertMarkup({.code = code, .toDocument = true});
    };
    // On a remote page the contents come after a download, a path or a tag is a web address.
    const auto content = [this] {
        if (RemotePage* remote = remotePage())
            remote->downloadSelected(int(RemoteConnection::AfterDownload::InsertContents));
        else
            insertContent();
    };
    // remotePage() is asked when the command runs, so one handler serves both kinds of page.
    const auto paths = [this, insert] { insert(remotePage() ? remotePathsToInsert(*remotePage()) : pathsToInsert()); };
    const auto tags = [this, insert] { insert(remotePage() ? remoteTagsToInsert(*remotePage()) : tagsToInsert()); };
    fileCommands.handle(cmd::mifilecontent, this, content);
    fileCommands.handle(cmd::tbf3, this, content);
    fileCommands.handle(cmd::mifileinsertpath, this, paths);
    fileCommands.handle(cmd::mifileopencode, this, tags);
    fileCommands.handle(cmd::tbf5, this, paths);
    fileCommands.handle(cmd::tbf4, this, tags);
}

// Uses the pane's present options, which may differ from those read at start. Folders count too,
// unlike in tagsToInsert(), and the base folder is empty while the document has no file.
QString FileManagerFeature::pathsToInsert() const
{
    const FileManagerOptions o = pane()->options();
    const Document* d = m_documents.tabs().documentAt(-1);
    PaneOperations::InsertPathOptions io;
    io.relative = o.relativeInsert;
    io.baseFolder = d && d->hasFile() ? QFileInfo(d->path()).absolutePath() : QString();
    io.mask = o.pathMask;
    io.delimiter = o.delimiter;
    return PaneOperations::insertPathText(pane()->collectSelection(FileManagerPane::Anything, true), pane()->currentFolder(), io);
}

QString FileManagerFeature::tagsToInsert() const
{
    const Document* d = m_documents.tabs().documentAt(-1);
    const QString saved = d && d->hasFile() ? d->path() : QString();
    // An address can be relative only to a saved document, so the option has no effect before the
    // first save.
    const bool relative = pane()->options().relativeInsert && !saved.isEmpty();
    QString code;
    for (const QString& file : pane()->collectSelection(FileManagerPane::ExistingFiles, true))
        code += buildFileTag(file, QFileInfo(file).fileName(), true, relative, false, false, saved, m_tagTemplates);
    return code;
}

void FileManagerFeature::insertContent()
{
    EditorView* editor = m_documents.tabs().view(-1);
    if (!m_markup || !editor || editor->isReadOnly())
        return;
    const auto templateBody = [](int number) { return nrv::codeTemplates().templateBody(number); };
    // One undo step covers all the inserted files. Each way out below has to end it, the early
    // return after a read error included.
    editor->buffer().beginUndoAction();
    for (const QString& file : pane()->collectSelection(FileManagerPane::ExistingFiles, true)) {
        if (nrv::closingFlag)
            break;
        nrv::messages().showInfo(fillPlaces(nrv::texts().general(264), QFileInfo(file).fileName()));
        QString encoding, error;
        const QString text = DocumentLoader::readQuietly(file, encoding, 0, &error);
        if (!error.isEmpty()) {
            // Files inserted before the failed one stay in the document, and the ones after it are
            // not read.
            nrv::messages().showInfo(file + QStringLiteral(": ") + error, MessageLevel::Error);
            editor->buffer().endUndoAction();
            return;
        }
        m_markup->insertMarkup({.code = PaneOperations::contentToInsert(file, text, templateBody), .toDocument = true, .select = false});
    }
    editor->buffer().endUndoAction();
    nrv::messages().showInfo(QString());
}

RemoteSitesFeature* FileManagerFeature::addRemoteSites(WindowHost& host, RemoteSitesFeature::Services services,
                                                       std::function<void()> saveProfiles, int logHeight,
                                                       std::function<void(int height)> keepLogHeight)
{
    // The pointer is taken here because services is moved from further down. The profiles command
    // works on the same rows as the remote sites, so the rows must outlive both.
    QVector<QStringList>* rows = services.profileRows;
    services.document = &host.activeDocument();
    services.actions = &host.actions();
    // Lists the unsaved working copies of a site as remote paths. With root "/w/" and site "s",
    // /w/s/www/a.html gives "/www/a.html". The slash after the site keeps "s" from matching "s2",
    // and the root itself must end with a slash.
    services.modifiedCopies = [documents = &m_documents, root = services.workingRoot](const QString& site) {
        QStringList names;
        const QString folder = root + site + QLatin1Char('/');
        for (Document* d : documents->documents().documents())
            if (d->isModified() && d->path().startsWith(folder))
                names << d->path().mid(folder.size() - 1);
        return names;
    };
    // The function makes the pages only when told to, so a mere question about them does not
    // create the panel's contents.
    auto* sites = new RemoteSitesFeature([panel = m_panel](bool make) { return make ? panel->pages() : panel->madePages(); },
                                         std::move(services), m_window);
    new RemoteProfilesCommand(host, *sites, rows, std::move(saveProfiles),
                              [documents = &m_documents](const QString& file) { documents->opener().openFile(file); });
    m_panel->setRemoteSites([sites] { return sites->connectForm(); }, [sites]() -> QWidget* { return sites->log(); }, logHeight);
    // Kept with the other settings, and written when they are.
    if (keepLogHeight)
        connect(m_panel, &FilePanel::remoteLogResized, sites, std::move(keepLogHeight));
    // Set last, when the profiles command, the form and the log are already connected.
    nrv::setRemoteSites(sites);
    return sites;
}

Workspaces* FileManagerFeature::addWorkspaces(WindowHost& host, DocumentWorkspace& documents, WindowTable& windows,
                                              FileManagerFeature* files, WebPages* webPages)
{
    return new Workspaces(host, documents, windows, files, webPages);
}

// The items are made once; a later call returns the same object and ignores its arguments. As a
// child of this feature the object is deleted with it.
FileMenuItems* FileManagerFeature::contributeMenus(ContextMenuHost& menus, ActiveDocument& document, UrlDetailsPage* details)
{
    if (!m_menuItems)
        m_menuItems = new FileMenuItems(*this,
                                        {.window = m_window,
                                         .menus = menus,
                                         .actions = m_actions,
                                         .activeDocument = document,
                                         .documents = m_documents,
                                         .addressDetails = details},
                                        this);
    return m_menuItems;
}
