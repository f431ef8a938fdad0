#pragma once
// The documents' part of the shared context menu: a document tab's menu (kind 24) with its
// close and history items, the save button's folders (kind 23), the comparison pages' items,
// and the copy popup of every grid and list, whose rows open as a new document.
#include <QObject>

class ActionRegistry;
class ContextMenuHost;
class CopyPopupFilter;
class DocumentWorkspace;

class DocumentMenuItems : public QObject
{
    Q_OBJECT
public:
    // The feature that makes it has put itself among the menu's sources (its tabs, folders and
    // comparison pages).
    DocumentMenuItems(ContextMenuHost& menus, ActionRegistry& actions, DocumentWorkspace& documents, QObject* parent);
    ~DocumentMenuItems() override;

    CopyPopupFilter* copyPopups() const { return m_copyPopups; }

private:
    DocumentWorkspace& m_documents;
    CopyPopupFilter* m_copyPopups = nullptr;
};
