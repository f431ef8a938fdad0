/*
 * Shows the clip libraries found by the loader as checkable menu items and emits the chosen name.
 * For the window's clip menu it remembers the wanted ticks and fills the menu at once, or as soon
 * as the menu is made.
 */
#include "documents/menus/ClipLibraryMenu.h"

#include <QActionGroup>
#include <QDir>
#include <QMenu>

#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/clips/ClipLibraryLoader.h"

QStringList ClipLibraryMenu::names()
{
    return ClipLibraryLoader::findLibraries();
}

void ClipLibraryMenu::fill(QMenu* menu, const QString& select, const QString& inUse)
{
    if (!menu)
        return;
    // Only items marked by an earlier fill go; the menu's other items stay. The loop runs over a
    // copy of the list, so deleting inside it is possible.
    for (QAction* a : menu->actions())
        if (a->property("nrvClipLibrary").toBool())
            delete a;
    auto* group = new QActionGroup(menu);
    for (const QString& name : names()) {
        QAction* a = menu->addAction(name);
        a->setProperty("nrvClipLibrary", true);
        a->setCheckable(true);
        a->setActionGroup(group);
        a->setChecked(name == inUse || (inUse.isEmpty() && name == select));
        connect(a, &QAction::triggered, this, [this, name] { emit chosen(name); });
    }
}

void ClipLibraryMenu::fillClipMenu(const ActionRegistry& actions, const QString& select, const QString& inUse)
{
    m_select = select;
    m_inUse = inUse;
    if (m_clipMenu) {
        fill(m_clipMenu, select, inUse);
        return;
    }
    // One request is enough: its handler reads the members when it runs, so later calls just
    // update them.
    if (m_waiting)
        return;
    m_waiting = true;
    actions.whenMade(cmd::menu::mi_clip, this, [this](QMenu* menu) {
        m_clipMenu = menu;
        fill(menu, m_select, m_inUse);
    });
}
