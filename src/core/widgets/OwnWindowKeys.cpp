/*
 * Handles a key in two passes: the ShortcutOverride event, which Qt sends before it matches
 * shortcuts, picks the command, and the KeyPress that follows runs it. Accepting the override
 * keeps Qt from matching shortcuts itself, so the key arrives as an ordinary press. ownCommand()
 * searches the window's widgets and then its QShortcut objects, and focusClaims() lets the focused
 * control keep the key. The pending command and its key link the two passes.
 */
#include "core/widgets/OwnWindowKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {
// A window Qt lets its owner's shortcuts into: anything with an owner but a popup.
bool isSecondaryWindow(const QWidget* top)
{
    return top && top->parentWidget() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip;
}

bool reaches(Qt::ShortcutContext context, const QWidget* owner, const QWidget* focus)
{
    switch (context) {
    case Qt::WidgetShortcut:
        return owner == focus;
    case Qt::WidgetWithChildrenShortcut:
        return owner == focus || owner->isAncestorOf(focus);
    default:
        // Window and application contexts hold for any focus here, because the caller searches
        // only the focus's own window.
        return true;
    }
}

bool live(const QWidget* w)
{
    return w->isVisible() && w->isEnabled();
}

QAction* menuAction(const QList<QAction*>& actions, const QKeySequence& key)
{
    for (QAction* a : actions) {
        // A disabled or hidden entry also keeps its whole submenu out of the search.
        if (!a->isEnabled() || !a->isVisible())
            continue;
        if (a->shortcuts().contains(key))
            return a;
        if (a->menu())
            if (QAction* inner = menuAction(a->menu()->actions(), key))
                return inner;
    }
    return nullptr;
}
} // namespace

OwnWindowKeys::OwnWindowKeys(QObject* parent) : QObject(parent)
{}

QKeySequence OwnWindowKeys::sequenceOf(const QKeyEvent* event)
{
    // Keypad keys carry an extra modifier that written shortcuts lack; unmasked, a keypad 5 would
    // not equal the shortcut 5.
    return QKeySequence(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
}

QObject* OwnWindowKeys::ownCommand(QWidget* focus, const QKeySequence& key)
{
    QWidget* top = focus ? focus->window() : nullptr;
    // The empty key must stop here: a button without a shortcut or mnemonic has empty sequences,
    // which would equal it.
    if (!isSecondaryWindow(top) || key.isEmpty())
        return nullptr;
    QList<QWidget*> widgets{top};
    widgets += top->findChildren<QWidget*>();
    for (QWidget* w : std::as_const(widgets)) {
        // findChildren() also returns the widgets of windows nested under this one, whose keys are
        // not this window's.
        if (w->window() != top || !live(w))
            continue;
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            if (QAction* a = menuAction(bar->actions(), key))
                return a;
            continue;
        }
        for (QAction* a : w->actions())
            if (a->isEnabled() && a->shortcuts().contains(key) && reaches(a->shortcutContext(), w, focus))
                return a;
        // A button answers to its set shortcut or to the letter marked in its text: "&Save"
        // matches Alt+S.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            if (b->shortcut() == key || QKeySequence::mnemonic(b->text()) == key)
                return b;
    }
    for (QShortcut* s : top->findChildren<QShortcut*>()) {
        QWidget* owner = qobject_cast<QWidget*>(s->parent());
        if (s->isEnabled() && owner && owner->window() == top && live(owner) && s->keys().contains(key)
            && reaches(s->context(), owner, focus))
            return s;
    }
    return nullptr;
}

bool OwnWindowKeys::focusClaims(QWidget* focus, const QKeyEvent* event)
{
    // Asked the way Qt asks before it looks for a shortcut: text controls keep their editing keys.
    QKeyEvent probe(QEvent::ShortcutOverride, event->key(), event->modifiers(), event->text(), event->isAutoRepeat());
    // Events start out accepted, so this is cleared first to let only the control's answer count.
    probe.ignore();
    // The probe passes through the application's event filters as well; the flag makes
    // eventFilter() let it by instead of searching again.
    m_probing = true;
    QCoreApplication::sendEvent(focus, &probe);
    m_probing = false;
    return probe.isAccepted();
}

bool OwnWindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (m_probing || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        // A command deleted since the override reads as null here, and the press then goes on as
        // usual.
        if (!m_pending || sequenceOf(key) != m_pendingKey)
            return false;
        // Cleared before the command runs, since a command may open a dialog whose keys come back
        // through this filter.
        QObject* command = std::exchange(m_pending, nullptr);
        if (auto* a = qobject_cast<QAction*>(command))
            a->trigger();
        else if (auto* s = qobject_cast<QShortcut*>(command))
            emit s->activated();
        else if (auto* b = qobject_cast<QAbstractButton*>(command))
            b->click();
        key->accept();
        return true;
    }
    // Drops a command left from an earlier override whose press never came.
    m_pending = nullptr;
    const QKeySequence sequence = sequenceOf(key);
    QObject* command = ownCommand(widget, sequence);
    if (!command) {
        // A dialog's Esc is its own: it closes the dialog rather than running a main-window command.
        QWidget* top = widget->window();
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && isSecondaryWindow(top) && qobject_cast<QDialog*>(top)) {
            // Accepted with no command pending, so the press itself travels on to the dialog.
            key->accept();
            return true;
        }
        return false;
    }
    if (focusClaims(widget, key))
        return false;
    m_pending = command;
    m_pendingKey = sequence;
    key->accept();
    return true;
}
