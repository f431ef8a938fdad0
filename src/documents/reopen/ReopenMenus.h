#pragma once
// The reopen list in its menus: files go to the top when opened, saved or closed, the menus
// mark entries whose file is gone, and choosing an entry asks for it to be opened.
#include <QObject>
#include <QPointer>
#include <QString>

#include "documents/reopen/ReopenList.h"

class DocumentRegistry;
class QMenu;

class ReopenMenus : public QObject
{
    Q_OBJECT
public:
    explicit ReopenMenus(DocumentRegistry& documents, QObject* parent = nullptr);

    ReopenList& list() { return m_list; }
    // The menus that show the list (either may be null); they are filled at once.
    void setMenus(QMenu* menu, QMenu* popup);
    // The file goes to the top of the list.
    void add(const QString& file);
    // With a file: it goes to the top; then the list is cut to setting 50 and the menus are
    // filled again, entries of missing files marked (all of them with markMissing). False when
    // the given file is missing.
    bool refresh(bool markMissing, const QString& file = QString());
    // The file leaves the list.
    void forget(const QString& file);

signals:
    void entryChosen(const QString& entry);
    // The last item: search the document history for older files.
    void moreWanted();
    // After each filling of the menus: whether the list has entries.
    void entriesChanged(bool any);

private:
    DocumentRegistry& m_documents;
    ReopenList m_list;
    QPointer<QMenu> m_menu, m_popup;
    bool m_menusStale = false; // closing all: the menus are filled once, after the last one
};
