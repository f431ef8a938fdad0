#pragma once
// The documents' commands: new documents of each kind (mi_new, mi_newtxt, mi_newhtml, mi_newphp,
// mi_newjs), new ones holding the clipboard or the selection (mi_newclipboard, mi_newsel),
// opening (mi_open) and opening what the clipboard names (mi_openother), the search for older
// documents of the history (mishowrecentothers), the active document's properties
// (mi_properties) and the backups' help page (mibackupinfo). It lists the documents' folders,
// tabs and the comparison's refresh in the shared context menu.
#include <QObject>
#include <functional>

#include "editor/contextmenu/MenuSources.h"

class ActionRegistry;
class ContextMenuHost;
class DocumentMenuItems;
class InputPanel;
class DocumentWorkspace;
class QWidget;

class DocumentsFeature : public QObject, public DocumentFolderSource, public TabSource, public ComparisonRefreshSource
{
    Q_OBJECT
public:
    struct Services
    {
        std::function<void()> searchHistory;                        // the reopen page's search for older documents
        std::function<InputPanel*(const QString& name)> inputPanel; // a panel of the input dialog
    };
    DocumentsFeature(QWidget* window, ActionRegistry& actions, DocumentWorkspace& documents, Services services);

    // An empty text document in a tab of its own; returns the tab. Before `window` shows the
    // program is still starting, and a missing highlighter is not said.
    static int openTextTab(DocumentWorkspace& documents, const QWidget* window);
    // The file's bytes as a hexadecimal dump in a new text document, read in pieces; false when
    // the file could not be read (said on the information bar).
    bool openBinaryView(const QString& file);
    // The properties command on a selected web address shows the address's details.
    void setShowAddressDetails(std::function<void(const QString& address)> show) { m_showAddressDetails = std::move(show); }

    // The tab menu, the save folders, the comparison items and the copy popups of the shared
    // context menu.
    DocumentMenuItems* contributeMenus(ContextMenuHost& menus);
    DocumentMenuItems* menuItems() const { return m_menuItems; }

    // DocumentFolderSource
    QString saveDialogFolder() const override { return documentFolder(); }
    QStringList standardFolders() const override;
    QString documentFolder() const override;
    // TabSource
    QString tabCaption(int index) const override;
    QStringList tabHistory() const override;
    // ComparisonRefreshSource
    QString autoRefreshHint() const override;

private:
    void openWithText(const QString& text);
    void showProperties();

    QWidget* m_window;
    ActionRegistry& m_actions;
    DocumentWorkspace& m_documents;
    std::function<InputPanel*(const QString& name)> m_inputPanel;
    std::function<void(const QString& address)> m_showAddressDetails;
    DocumentMenuItems* m_menuItems = nullptr;
};
