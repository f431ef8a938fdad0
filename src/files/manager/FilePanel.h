#pragma once
// The docked file panel "tool_files": the navigation tool bar "toolfile" and the mode tool bar
// "toolfile2" above the page control "pgfiles" with the local page "tab_filelocal" (the panel
// "plocalfile" holding the file-manager pane), the loaded-documents page "tab_fileloaded"
// (list "lstloaded") and the remote sites' page "tab_fileremote" (disabled until the remote
// sites fill it; each open connection adds a page after it). The grid and the list
// share the popup menu "TBAllomanyok". What the panel's "selection" is depends on the page.
// The tool bars, the pages and their contents are made when the panel is first shown or a
// command first needs them; the popup menu is there from the start, its items with the contents.
#include <functional>

#include "core/widgets/LazyDockWidget.h"

class FileJobRunner;
class FileManagerPane;
class QAction;
class QListWidget;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;

class FilePanel : public LazyDockWidget
{
    Q_OBJECT
public:
    enum Page { LocalPage = 0, LoadedPage = 1, RemoteSitesPage = 2 };

    // `navigation` and `modes` fill the two tool bars, `popup` the popup menu (nullptr: a
    // separator), asked for when they are made: the commands become QActions then.
    struct Commands
    {
        std::function<QList<QAction*>()> navigation, modes, popup;
    };
    // The pane runs its file jobs on `jobs` (none: its own).
    FilePanel(const QString& caption, Commands commands, QWidget* parent = nullptr, FileJobRunner* jobs = nullptr);
    // The style's picture for one of the pane's commands without an icon theme; the menus show
    // it too, so it is given when the command is made.
    static void givePicture(QAction* command);

    // These make the contents.
    FileManagerPane* pane() const { return made(m_pane); }
    QTabWidget* pages() const { return made(m_pages); }
    QListWidget* loadedList() const { return made(m_loaded); }
    QToolBar* toolBar() const { return made(m_bar); }
    // The popup with its items; popupMenuUnfilled() is the same menu before they are put in, for
    // code that only connects to it.
    QMenu* popupMenu() const;
    QMenu* popupMenuUnfilled() const { return m_popup; }
    // The pages when they are made, else nullptr.
    QTabWidget* madePages() const { return contentsMade() ? m_pages : nullptr; }
    // The page in front; before the contents are made, the one they will start with.
    int currentPage() const;
    // Brings a page forward: an unknown or disabled one brings the local page. Before the
    // contents are made it is the page they start with.
    void setCurrentPage(int page);

    // The selection of the active page: the pane's selected files (page 0, existing files),
    // or the selected entries of the loaded-documents list before or after their first "|"
    // (page 1); nothing on other pages.
    QStringList selectedNames(bool withFolder) const;
    // The remote sites' page gets its content, and the connection log goes under the pages,
    // shown while the remote sites' page or a connection's page is in front. Each is made by
    // its maker when first in front. The log starts `logHeight` pixels high (setting 347).
    void setRemoteSites(std::function<QWidget*()> makeContent, std::function<QWidget*()> makeLog, int logHeight = 200);
    // GetItemPath: the pane's current row on page 0, the selected loaded document on page 1.
    QString itemPath(int column) const;
    // A single click on a loaded document activates its tab.
    void setSingleClick(bool on) { m_singleClick = on; }

signals:
    void closedByUser();
    // The local page came forward while the panel is shown.
    void localPageShown();
    void loadedEntryActivated(const QString& entry);
    // The user dragged the remote sites' log to this height.
    void remoteLogResized(int height);

protected:
    void closeEvent(QCloseEvent* event) override;
    QWidget* makeContents() override;

private:
    template <class T> T* made(T* const& part) const
    {
        contents();
        return part;
    }
    void addRemoteSplit();
    void fillPopup() const;
    void showPopup(QWidget* view, const QPoint& at);
    void showRemoteParts(int page);

    mutable Commands m_commands; // each list taken once, when its place is made
    FileJobRunner* m_jobs = nullptr;
    int m_startPage = LocalPage;

    FileManagerPane* m_pane = nullptr;
    QTabWidget* m_pages = nullptr;
    QListWidget* m_loaded = nullptr;
    QToolBar* m_bar = nullptr;
    QToolBar* m_modes = nullptr;
    QMenu* m_popup = nullptr;

    std::function<QWidget*()> m_makeRemoteContent;
    std::function<QWidget*()> m_makeRemoteLog;
    int m_remoteLogHeight = 200;
    QSplitter* m_remoteSplit = nullptr;
    QWidget* m_remoteContent = nullptr;
    QWidget* m_remoteLog = nullptr;
    bool m_singleClick = false;
};
