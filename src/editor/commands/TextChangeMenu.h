#pragma once
// The replacement menu "Csere": first the fixed pairs ("_mitext1auto1".."14"), then after a
// separator one item per pair of the text-change table, captioned "find > replacement", shown
// or hidden by the pair's flag; and per pair an action
// "acttxt1<row>" on the main window that carries the pair's shortcut, so the shortcut works
// also for a pair whose item is hidden.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class ContextMenuHost;
class QAction;
class QMenu;
class QWidget;
class TextChangeTable;

class TextChangeMenu : public QObject
{
    Q_OBJECT
public:
    // With Items::Later the menu's items wait for makeItems() (the menu's first opening); the
    // pairs' shortcuts work from the start.
    enum class Items { Now, Later };
    TextChangeMenu(TextChangeTable& table, QMenu* menu, QWidget* shortcutOwner, QObject* parent = nullptr, Items items = Items::Now);
    void makeItems();
    // Without a menu given, the items go to the one `source` gives when they are first wanted.
    void setMenuSource(std::function<QMenu*()> source) { m_menuSource = std::move(source); }

    QAction* item(int row) const { return m_items.value(row); }
    QAction* action(int row) const { return m_actions.value(row); }
    // The used-actions history finds the fixed pairs' items again by their number (from 1).
    void contributeMenus(ContextMenuHost& menus);

signals:
    // A pair was chosen (its item or its shortcut).
    void pairChosen(int row);
    // A fixed pair was chosen, by its caption.
    void fixedPairChosen(const QString& caption);

private:
    void addRow(int row);
    void addItem(int row);
    // An action of the pair on `row` that says it was chosen, owned by `owner` (else this).
    QAction* pairAction(int row, const QString& name, QObject* owner);
    void updateRow(int row);
    void removeRow(int row);

    TextChangeTable& m_table;
    QPointer<QMenu> m_menu;
    std::function<QMenu*()> m_menuSource;
    QPointer<QWidget> m_owner;
    QHash<int, QAction*> m_fixedItems; // by number, from 1
    QHash<int, QAction*> m_items;
    QHash<int, QAction*> m_actions;
    bool m_separated = false;
    bool m_itemsMade = false;
};
