/*
 * Mirrors the style list as checkable actions in a menu it shares with other items. Signals from
 * the styles add, delete and rename actions, and choosing an action activates the style before
 * styleChosen is emitted. The style actions form one block at the top, marked by a property, and
 * lookups depend on that block staying unbroken.
 */
#include "editor/marks/HighlightStyleMenu.h"

#include <QAction>
#include <QMenu>

#include "editor/marks/HighlightStyles.h"

namespace {
const char* const kStyleItem = "nrvStyleItem";
}

HighlightStyleMenu::HighlightStyleMenu(QMenu* menu, HighlightStyles& styles, QObject* parent)
    : QObject(parent), m_menu(menu), m_styles(styles)
{
    for (const QString& name : styles.names())
        add(name);
    connect(&styles, &HighlightStyles::styleAdded, this, &HighlightStyleMenu::add);
    // Deleting an action also takes it out of the menu, and deleting null does nothing.
    connect(&styles, &HighlightStyles::styleRemoved, this, [this](const QString& name) { delete itemOf(name); });
    connect(&styles, &HighlightStyles::styleRenamed, this, [this](const QString& oldName, const QString& newName) {
        if (QAction* a = itemOf(oldName))
            a->setText(newName);
    });
    connect(menu, &QMenu::aboutToShow, this, &HighlightStyleMenu::refreshChecks);
}

QList<QAction*> HighlightStyleMenu::styleItems() const
{
    QList<QAction*> out;
    for (QAction* a : m_menu->actions()) {
        // The first unmarked item ends the block of styles.
        if (!a->property(kStyleItem).toBool())
            break;
        out.append(a);
    }
    return out;
}

void HighlightStyleMenu::add(const QString& name)
{
    const QList<QAction*> all = m_menu->actions();
    auto* a = new QAction(name, m_menu);
    a->setCheckable(true);
    a->setProperty(kStyleItem, true);
    connect(a, &QAction::triggered, this, [this, a] {
        // The caption is read when the item is chosen, so a renamed style is still found.
        if (m_styles.activate(a->text()) >= 0)
            emit styleChosen(a->text());
    });
    m_menu->insertAction(all.isEmpty() ? nullptr : all.first(), a);
}

QAction* HighlightStyleMenu::itemOf(const QString& name) const
{
    // Captions compare exactly; the submenu's last item is never a style's.
    const QList<QAction*> items = styleItems();
    const QList<QAction*> all = m_menu->actions();
    for (QAction* a : items)
        if (a->text() == name && a != all.last())
            return a;
    return nullptr;
}

void HighlightStyleMenu::refreshChecks()
{
    const QString active = m_styles.activeName();
    // Setting the check mark does not emit triggered, so refreshing activates nothing.
    for (QAction* a : styleItems())
        a->setChecked(a->text() == active);
}
