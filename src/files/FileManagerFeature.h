#pragma once
// The file manager as the main window uses it: the docked file panel with the local pane and
// the loaded-documents list, its commands (mi_filebar shows it; mi_up, mi_refresh,
// mi_changedir, mifileoption, micolwidth, the favourite folders, the double-click modes
// tbf1-tbf5 and the popup's items), showing a path in the pane, and the three commands that
// copy the selected names or rows to the clipboard (mi_fileop1-3). On a remote site's page the
// same commands act on that page's selection.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/capabilities/FileMover.h"
#include "files/FileManager.h"
#include "core/commands/CommandId.h"
#include "files/remote/RemoteSitesFeature.h"
#include "utils/TemplateVars.h"

class FavouritesPanel;
class SystemShell;
class ActionRegistry;
class ActiveDocument;
class ContextMenuHost;
class FileMenuItems;
class UrlDetailsPage;
class DocumentWorkspace;
class FileCommands;
class FileJobRunner;
class InputPanel;
class FileManagerPane;
struct FileManagerOptions;
class FilePanel;
class LoadedDocumentsList;
class MarkupInsertion;
class QAction;
class QMainWindow;
class QMenu;
class RemotePage;
class UrlDownloads;
class WebPages;
class WindowHost;
class WindowTable;
class Workspaces;

class FileManagerFeature : public QObject, public FileMover, public FileManager
{
    Q_OBJECT
public:
    // `host` gives the input dialog's panels and the active document (the pane's fallback folder).
    FileManagerFeature(QMainWindow* window, ActionRegistry& actions, DocumentWorkspace& documents, WindowHost& host);
    ~FileManagerFeature() override;

    // The download and upload submenus, the address items and the saved-history items of the
    // shared context menu; `details` shows an address's details.
    FileMenuItems* contributeMenus(ContextMenuHost& menus, ActiveDocument& document, UrlDetailsPage* details);
    FileMenuItems* menuItems() const { return m_menuItems; }
    // mi_opendir1 and mi_opendir2's place: the name selected in the active document (without
    // quotes; a relative name in the document's folder), else the document's file; empty
    // without one.
    QString documentPlace() const;
    FilePanel* panel() const override { return m_panel; }
    // Cut, copy and paste of the pane's files for its popup menu.
    QList<QAction*> fileClipboardActions(QObject* owner);
    QList<QAction*> commandsOf(const std::vector<ActionId>& ids) const;
    FileManagerPane* pane() const;
    // The background file jobs of the program.
    FileJobRunner& jobs() const;
    // Moves a file in the background, the target replaced only once the source is safely in
    // its place. A failure is said on the information bar; a moved file is located in the
    // pane. `done` hears on the main thread whether it moved.
    void moveInBackground(const QString& from, const QString& to, std::function<void(bool moved)> done = {}) override;
    UrlDownloads& downloads() const override { return *m_downloads; }
    void showPath(const QString& path, int mode) override;
    // "Kedvenc könyvtár": the folder the pane shows goes to the favourites panel. The favourite
    // folders (a "/" at the end) among its files and folders fill the tool bar's submenu each
    // time it opens, and the save and download buttons' drop-downs.
    void serveFavourites(FavouritesPanel& favourites);
    // The pane's terminal and file menu commands, through the desktop's shell.
    void serveShell(SystemShell& shell);
    // The panel shown or hidden, as mi_filebar does; showing lists the start folder when the
    // pane has listed nothing yet.
    void setPanelShown(bool shown);
    // The folder of the local pane's current row (its folder when the row is a file); empty
    // while a remote page is shown.
    QString localWorkDir() const;
    // The folder the panel shows, with "/" at its end: the local pane's, or "user@host:/folder/"
    // of the connection page in front. Empty when none is listed.
    QString shownFolder() const;
    // The path of the local pane's selected entry; empty while another page is in front.
    QString selectedLocalPath() const;
    bool panelShown() const;
    // Page `page` of the file panel comes forward (the local page for one that does not exist or
    // is switched off), and with `open` a hidden panel opens.
    void showPage(int page, bool open);
    // The first listing: the active document's folder, else setting 429 when it is an existing
    // folder, else the home folder (never the program's data folder).
    void listStartFolder();
    // The text mi_fileop1 (1), mi_fileop2 (2) or mi_fileop3 (3) puts on the clipboard.
    QString copyText(int which) const;
    QStringList favouriteFolders() const override;
    bool localPageInFront() const override;
    QString leftPaneFolder() const override;
    // The local pane's folder, listed or being listed; empty before the pane is made.
    QString paneFolder() const;
    QStringList selectedLocalFiles() const override;
    // miview1: the active document's file (or the existing path its selection names) in the
    // pane; a working copy of a remote file shows in its site's folder unless Ctrl is held.
    void showCurrentFile(Qt::KeyboardModifiers modifiers);
    // Where "insert path" and "insert as tag" put their code; without it they stay disabled.
    void setMarkupInsertion(MarkupInsertion* markup);
    // The code templates a file's tag is made of (link, picture, script, style sheet).
    void setTagTemplates(CodeTemplateLookup templates) { m_tagTemplates = std::move(templates); }
    // The code the two commands insert for the pane's selection.
    QString pathsToInsert() const;
    QString tagsToInsert() const;
    // Inserts the text of every selected file at the caret, scripts, PHP and style sheets inside
    // their code templates; stops at the first file that cannot be read.
    void insertContent();
    // Shutdown: a running listing stops.
    void stop();
    // Which mode button is checked: 0 open, 1 run, 2 insert contents, 3 insert a tag, 4 insert
    // the path.
    int openMode() const;
    // Where the properties command finds the input dialog's panels.
    // The properties of a file (the properties panel) or a folder (the desktop's own); false
    // when there is none to show.
    bool showProperties(const QString& path);
    FileCommands& fileCommands() const { return *m_fileCommands; }
    // The remote sites on the panel's pages with their log below them, the connection
    // profiles' panel and command, offered to the documents as the program's RemoteSites.
    // `saveProfiles` writes the profile table with the settings; `logHeight` is the log's kept
    // height, and `keepLogHeight` hears the one the user drags it to.
    // The workspaces with their menu, commands and panels, over the window's documents; `files`
    // (may be null) is the file panel, `webPages` (may be null) the browser tabs' addresses.
    static Workspaces* addWorkspaces(WindowHost& host, DocumentWorkspace& documents, WindowTable& windows, FileManagerFeature* files,
                                     WebPages* webPages);
    RemoteSitesFeature* addRemoteSites(WindowHost& host, RemoteSitesFeature::Services services, std::function<void()> saveProfiles,
                                       int logHeight, std::function<void(int height)> keepLogHeight);
    // The drop-down menu of the remote-connections button (miremote0): the recently used
    // connections and the profiles' command, which the remote sites fill.
    QMenu* remoteMenu();
    // The name a new file is offered under: the selected name in the folder (a rooted one as it
    // stands), else the folder.
    static QString newFileName(const QString& folder, const QString& selected);

private:
    void fillFavouriteFoldersMenu(QMenu* menu);
    // Says that the place is missing (m[159]) when neither it nor its folder exists.
    bool saidMissing(const QString& path) const;
    // The connection page in front of the panel, if any.
    RemotePage* remotePage() const;
    QString remotePathsToInsert(const RemotePage& page) const;
    QString remoteTagsToInsert(const RemotePage& page) const;
    void runFileActivation(Qt::KeyboardModifiers modifiers);
    void openSelection();
    void onLocalPage(const std::function<void()>& step);
    void addFileCommands();
    // The pane, made now, gets what it cannot know itself and the options read at start.
    void preparePane(const FileManagerOptions& options);
    // The pane once it has listed a folder; nullptr before (and before it is made).
    FileManagerPane* listedPane() const;
    void newFile();
    void newFolder();

    QMainWindow* m_window;
    ActionRegistry& m_actions;
    DocumentWorkspace& m_documents;
    WindowHost& m_host;
    FileMenuItems* m_menuItems = nullptr;
    FileJobRunner* m_jobs = nullptr;
    FilePanel* m_panel = nullptr;
    UrlDownloads* m_downloads = nullptr;
    LoadedDocumentsList* m_loaded = nullptr;
    MarkupInsertion* m_markup = nullptr;
    FileCommands* m_fileCommands = nullptr;
    CodeTemplateLookup m_tagTemplates;
    QPointer<FavouritesPanel> m_favourites;
    QMenu* m_remoteMenu = nullptr;
    bool m_listOnShow = true;
    bool m_sized = false; // the panel's first showing gives it room for its columns
};
