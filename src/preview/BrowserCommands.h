#pragma once
// The commands that act on the page a tab shows (its preview or a browser tab): the browser
// menu of a right click, the address-bar menu, and the main window's edit commands while a
// page is shown. Design mode edits the page in place; the element panel reads, replaces or
// removes the element under the selection and takes the page back into the document.
#include <QObject>
#include <QPointer>

#include "core/capabilities/MarkupInsertion.h"
#include "core/capabilities/PageCommands.h"
#include "core/commands/CommandId.h"
#include "core/messages/Messages.h"

class ActionRegistry;
class AddressHistory;
class BrowserTab;
class BrowserTabs;
class ContextMenuHost;
class DocumentTabs;
class QAction;
class QActionGroup;
class QMenu;
class QWidget;
class TabPreview;
class WebView;

// As a markup target: while the active page is loaded and in design mode, the markup of the
// HTML tools goes into the page at its selection instead of into the document.
class BrowserCommands : public QObject, public PageCommands, public MarkupTarget
{
    Q_OBJECT
public:
    BrowserCommands(TabPreview& preview, BrowserTabs& browsers, AddressHistory& history, DocumentTabs& tabs, ActionRegistry& actions,
                    QWidget* window);

    // The page of the active tab: its preview when shown, else the browser tab's view.
    WebView* activeView() const;
    // The page is loaded (shown, has a document, not loading, has an address).
    bool pageLoaded() const;

    // The page keys of a view: Ctrl+U the source, Shift+Enter the element, Ctrl+F find. They
    // live on the view, so the editor keeps its own meaning of the same keys.
    void attach(QWidget* view);

    // The page's and the address box's popup menus, made when first asked for.
    QMenu* browserMenu();
    QMenu* addressMenu();
    void popupBrowserMenu(const QPoint& globalPosition);
    // Updates the menu's items for the active page (also done when it opens).
    void updateMenu();

    bool runOnActivePage(const QString& command) override;
    bool showAddressHistory() override;
    // The shared context menu, which lists the address history.
    void setSharedMenu(ContextMenuHost* menus) { m_sharedMenu = menus; }
    bool takesMarkup() const override;
    void takeMarkup(const QString& code) override;

    // The commands, as the menus and tests reach them.
    void cutElement(bool removeIt);
    void pasteIntoPage();
    void undoInPage(bool redo);
    void setDesignMode(bool on);
    void editElement();
    void findInPage(bool ask);
    void navigate(const QString& command);
    void zoom(int percent);
    void showDocumentProperties();
    void addressCommand(int tag);
    void exitPage();
    void savePageAsDocument();

signals:
    void optionsRequested(int word);
    // The page source as a new document.
    void newDocumentRequested(const QString& text);
    // The address box's text goes to the favourite links.
    void favouriteLinkWanted(const QString& address);

private:
    void connectAction(OwnedId<Area::Preview> name, std::function<void()> handler);
    void addCommand(QMenu* menu, ActionId name) const;
    BrowserTab* activeBrowserTab() const;
    void reportNoPage(MessageLevel level, const QString& detail = QString());
    // "A művelet nem sikerült!" and why, in a box.
    void reportFailure(const QString& why, MessageLevel level);

    TabPreview& m_preview;
    BrowserTabs& m_browsers;
    AddressHistory& m_history;
    DocumentTabs& m_tabs;
    ActionRegistry& m_actions;
    QPointer<QWidget> m_window;
    QMenu* m_menu = nullptr;
    QMenu* m_addressMenu = nullptr;
    QActionGroup* m_zoomGroup = nullptr;
    ContextMenuHost* m_sharedMenu = nullptr;
};
