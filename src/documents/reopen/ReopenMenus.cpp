/*
 * Feeds the reopen list from the document registry's signals and mirrors it in up to two menus.
 * Saving or closing a document leads to add, which updates the list and has refresh rebuild the
 * menus from scratch. While many documents close together only the list changes; m_menusStale
 * notes that the menus lag behind, and the end signal rebuilds them once.
 */
#include "documents/reopen/ReopenMenus.h"

#include <utility>

#include <QAction>
#include <QMenu>

#include "core/Services.h"
#include "core/TextTables.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"

ReopenMenus::ReopenMenus(DocumentRegistry& documents, QObject* parent) : QObject(parent), m_documents(documents)
{
    connect(&documents, &DocumentRegistry::saved, this, [this](Document* d) { add(d->path()); });
    connect(&documents, &DocumentRegistry::closed, this, [this](Document* d) {
        if (d->hasFile())
            add(d->path());
    });
    connect(&documents, &DocumentRegistry::closingManyEnded, this, [this] {
        // The flag is cleared as it is read, and the menus stay untouched if no file was added
        // during the mass close.
        if (std::exchange(m_menusStale, false))
            refresh(false);
    });
}

void ReopenMenus::setMenus(QMenu* menu, QMenu* popup)
{
    m_menu = menu;
    m_popup = popup;
    refresh(true);
}

void ReopenMenus::add(const QString& file)
{
    if (file == nrv::texts().general(215))
        return;
    const int capacity = nrv::settings().integer(Setting::ReopenCount);
    // A capacity of 0 or less cuts to 15 here but sets no limit when the name is put back: 20
    // other entries become 15, then 16 with the new one.
    m_list.remove(file, capacity > 0 ? capacity : 15);
    if (m_documents.closingMany()) {
        m_list.putFirst(file, capacity > 0 ? capacity : 0);
        m_menusStale = true;
        return;
    }
    refresh(false, file);
}

void ReopenMenus::forget(const QString& file)
{
    m_list.remove(file, 0);
    refresh(true);
}

bool ReopenMenus::refresh(bool markMissing, const QString& file)
{
    bool result = true;
    const int limit = nrv::settings().integer(Setting::ReopenCount);
    if (!file.isEmpty() && file != nrv::texts().general(215))
        m_list.putFirst(file, limit > 0 ? limit : 0);
    else
        m_list.trim(limit > 0 ? limit : 0);
    // The QPointers turn null when a menu is destroyed, so the check below covers both a menu
    // never set and one already gone.
    for (QMenu* menu : {m_menu.data(), m_popup.data()}) {
        if (!menu)
            continue;
        menu->clear();
        for (const QString& entry : m_list.entries()) {
            // Without markMissing only the given file is looked up on disk; the other entries get
            // their ordinary image again, even if they were marked before.
            const bool check = markMissing || entry == file;
            const bool missing = check && ReopenList::isMissingLocal(entry);
            if (missing && entry == file)
                result = false;
            QAction* a = menu->addAction(entry);
            a->setStatusTip(nrv::texts().word(34) + QStringLiteral(": ") + entry);
            a->setProperty("nrvImage", ReopenList::imageFor(entry, missing));
            connect(a, &QAction::triggered, this, [this, entry] { emit entryChosen(entry); });
        }
        if (!m_list.entries().isEmpty()) {
            menu->addSeparator();
            QAction* more = menu->addAction(nrv::texts().general(54));
            more->setProperty("nrvTag", 1);
            connect(more, &QAction::triggered, this, &ReopenMenus::moreWanted);
        }
        menu->setEnabled(!m_list.entries().isEmpty());
    }
    emit entriesChanged(!m_list.entries().isEmpty());
    return result;
}
