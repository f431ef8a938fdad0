#include "editor/commands/TextChangeMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "editor/commands/TextChangeTable.h"
#include "editor/contextmenu/ContextMenuHost.h"

TextChangeMenu::TextChangeMenu(TextChangeTable& table, QMenu* menu, QWidget* shortcutOwner, QObject* parent, Items items)
    : QObject(parent), m_table(table), m_menu(menu), m_owner(shortcutOwner)
{
    for (int row : m_table.liveRows())
        addRow(row);
    if (items == Items::Now)
        makeItems();
    connect(&m_table, &TextChangeTable::rowAdded, this, &TextChangeMenu::addRow);
    connect(&m_table, &TextChangeTable::rowChanged, this, &TextChangeMenu::updateRow);
    connect(&m_table, &TextChangeTable::rowRemoved, this, &TextChangeMenu::removeRow);
}

void TextChangeMenu::makeItems()
{
    if (m_itemsMade)
        return;
    if (!m_menu && m_menuSource)
        m_menu = m_menuSource();
    if (!m_menu || m_itemsMade) // making the menu may have made them
        return;
    m_itemsMade = true;
    const QStringList fixed = TextChangeTable::fixedPairs();
    for (int n = 0; n < fixed.size(); ++n) {
        QAction* item = m_menu->addAction(fixed[n]);
        item->setObjectName(QStringLiteral("_mitext1auto%1").arg(n + 1));
        m_fixedItems.insert(n + 1, item);
        item->setProperty("Tag", -1);
        connect(item, &QAction::triggered, this, [this, caption = fixed[n]] { emit fixedPairChosen(caption); });
    }
    for (int row : m_table.liveRows())
        if (m_actions.contains(row)) {
            addItem(row);
            updateRow(row);
        }
}

void TextChangeMenu::contributeMenus(ContextMenuHost& menus)
{
    menus.findRunTimeItems(AutoMenuOwner::TextReplacements, this, [this](int number) {
        makeItems();
        return m_fixedItems.value(number);
    });
}

void TextChangeMenu::addRow(int row)
{
    if (m_itemsMade)
        addItem(row);
    QAction* action = pairAction(row, QStringLiteral("acttxt1%1").arg(row), m_owner);
    action->setShortcutContext(Qt::WindowShortcut);
    if (m_owner)
        m_owner->addAction(action);
    m_actions.insert(row, action);
    updateRow(row);
}

void TextChangeMenu::addItem(int row)
{
    // The user's pairs follow the fixed ones after a separator, made with the first of them.
    if (!m_separated && m_menu && !m_menu->isEmpty()) {
        m_menu->addSeparator();
        m_separated = true;
    }
    // Named as the fixed pairs are, so that the command palette lists and finds it.
    QAction* item = pairAction(row, QStringLiteral("_mitext1user%1").arg(row), m_menu);
    // The item only shows the shortcut; the action runs it, hidden item or not.
    item->setShortcutContext(Qt::WidgetShortcut);
    if (m_menu)
        m_menu->addAction(item);
    m_items.insert(row, item);
}

QAction* TextChangeMenu::pairAction(int row, const QString& name, QObject* owner)
{
    // "&lt;" in a caption is text, not a mnemonic.
    auto* a = new QAction(QString(m_table.caption(row)).replace(QLatin1Char('&'), QStringLiteral("&&")), owner ? owner : this);
    a->setObjectName(name);
    a->setProperty("Tag", row);
    connect(a, &QAction::triggered, this, [this, row] { emit pairChosen(row); });
    return a;
}

void TextChangeMenu::updateRow(int row)
{
    const QKeySequence shortcut = QKeySequence::fromString(m_table.cell(row, TextChangeTable::Shortcut), QKeySequence::PortableText);
    if (QAction* item = m_items.value(row)) {
        item->setShortcut(shortcut);
        item->setVisible(m_table.cell(row, TextChangeTable::Shown) == QLatin1String("1"));
    }
    if (QAction* action = m_actions.value(row))
        action->setShortcut(shortcut);
}

void TextChangeMenu::removeRow(int row)
{
    if (QAction* item = m_items.take(row)) {
        if (m_menu)
            m_menu->removeAction(item);
        item->deleteLater();
    }
    if (QAction* action = m_actions.take(row)) {
        if (m_owner)
            m_owner->removeAction(action);
        // Gone at once, so that its shortcut no longer fires nor counts as taken.
        action->setShortcut(QKeySequence());
        action->deleteLater();
    }
}
