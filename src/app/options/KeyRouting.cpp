/*
 * Decides whether the dialog consumes a key press. An open cell editor gets Enter and Esc first,
 * then each visible panel may take the key, and an Esc or Enter left over goes to escape or enter.
 * No state is held here; it all sits in the dialog and its panels.
 */
#include "app/options/KeyRouting.h"

#include <QKeyEvent>

#include "app/options/InputDialog.h"
#include "core/panels/InputPanel.h"
#include "core/widgets/CellEditors.h"

bool KeyRouting::escape(InputDialog& d)
{
    d.deleteTestViewTempFiles();
    for (InputPanel* p : d.visiblePanels()) {
        const PanelCommand c = p->escapeCommand();
        if (c.isEmpty())
            continue;
        // When the command returns false the dialog is closed instead, and panels further down the
        // list are not asked.
        if (!d.runCommand(c.name, c.sender))
            d.close();
        return true;
    }
    d.close();
    return true;
}

bool KeyRouting::enter(InputDialog& d, QKeyEvent* e)
{
    // Taken before any command runs, since a command may close the dialog and so change which
    // panels are visible.
    const QList<InputPanel*> shown = d.visiblePanels();
    bool keep = false;
    for (InputPanel* p : shown)
        keep = keep || p->keepsEnter();
    // One command: the first visible panel's that has one.
    for (InputPanel* p : shown) {
        const PanelCommand c = p->enterCommand(e->modifiers());
        if (c.isEmpty())
            continue;
        d.runCommand(c.name, c.sender);
        break;
    }
    return !keep;
}

bool KeyRouting::keyPress(InputDialog& d, QKeyEvent* e, const QWidget* target)
{
    const bool enterOrEscape = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
    if (enterOrEscape && cellEditors::viewEditing(target))
        return false;
    for (InputPanel* p : d.visiblePanels())
        if (p->keyPressed(e))
            return true;
    if (e->key() == Qt::Key_Escape)
        return escape(d);
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return enter(d, e);
    return false;
}
