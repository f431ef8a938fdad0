#pragma once
// The documents' commands: new documents of each kind (mi_new, mi_newtxt, mi_newhtml, mi_newphp,
// mi_newjs), new ones holding the clipboard or the selection (mi_newclipboard, mi_newsel),
// opening (mi_open) and opening what the clipboard names (mi_openother), the search for older
// documents of the history (mishowrecentothers), the active document's properties
// (mi_properties) and the backups' help page (mibackupinfo). It lists the documents' folders,
// tabs and the comparison's refresh in the shared context menu.
#include <QObject>

#include "editor/contextmenu/MenuSources.h"

class ActionRegistry;
class ContextMenuHost;
class DocumentMenuItems;
class DocumentWorkspace;
class QWidget;
class WindowHost;

class DocumentsFeature : public QObject, public DocumentFolderSource, public TabSource, public ComparisonRefreshSource
{
    Q_OBJECT
public:
    DocumentsFeature(WindowHost& host, DocumentWorkspace& documents);

    // An empty text document in a tab of its own; returns the tab. Before `window` shows the
    // program is still starting, and a missing highlighter is not said.
    static int openTextTab(DocumentWorkspace& documents, const QWidget* window);
    // The file's bytes as a hexadecimal dump in a new text document, read in pieces; false when
    // the file could not be read (said on the information bar).
    bool openBinaryView(const QString& file);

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

signals:
    // The properties command on a selected web address: the address's details are wanted.
    void addressDetailsRequested(const QString& address);

private:
    void openWithText(const QString& text);
    void showProperties();
    // The history page of the input dialog searches for older documents.
    void searchHistory();

    WindowHost& m_host;
    QWidget* m_window;
    ActionRegistry& m_actions;
    DocumentWorkspace& m_documents;
    DocumentMenuItems* m_menuItems = nullptr;
};
