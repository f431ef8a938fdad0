// Keys of the input dialog, seen before the focused control: the visible panel takes the keys
// it uses itself (F2, Ctrl+Tab, arrows ...), Esc runs its cancel command or closes the dialog,
// Enter runs its OK command unless the panel lets the key reach the focused control. While a
// cell of a grid is being edited, Enter and Esc belong to that cell (kept or dropped).
#include "app/options/InputDialog.h"

#include <QKeyEvent>

#include "core/panels/InputPanel.h"
#include "core/widgets/CellEditors.h"

bool InputDialog::escapeKey()
{
    deleteTestViewTempFiles();
    for (InputPanel* p : visiblePanels()) {
        const PanelCommand c = p->escapeCommand();
        if (c.isEmpty())
            continue;
        if (!runCommand(c.name, c.sender))
            close();
        return true;
    }
    close();
    return true;
}

bool InputDialog::enterKey(QKeyEvent* e)
{
    const QList<InputPanel*> shown = visiblePanels();
    bool keep = false;
    for (InputPanel* p : shown)
        keep = keep || p->keepsEnter();
    // One command: the first visible panel's that has one.
    for (InputPanel* p : shown) {
        const PanelCommand c = p->enterCommand(e->modifiers());
        if (c.isEmpty())
            continue;
        runCommand(c.name, c.sender);
        break;
    }
    return !keep;
}

bool InputDialog::routeKey(QKeyEvent* e, const QWidget* target)
{
    const bool enterOrEscape = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
    if (enterOrEscape && cellEditors::viewEditing(target))
        return false;
    for (InputPanel* p : visiblePanels())
        if (p->keyPressed(e))
            return true;
    if (e->key() == Qt::Key_Escape)
        return escapeKey();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return enterKey(e);
    return false;
}
