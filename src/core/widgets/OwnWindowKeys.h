#pragma once
// Keys pressed in a secondary window (a tool window, a dialog, a floating panel) reach that
// window first. Qt keeps the main window's shortcuts live inside the tool windows it owns, so a
// key that both define is ambiguous there and runs nothing. Installed on the application, this
// filter hands such a key to the window's own command (an action, a shortcut, a button's key)
// unless the focused control uses the key itself, and gives Esc to a dialog.
#include <QKeySequence>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

class OwnWindowKeys : public QObject
{
    Q_OBJECT
public:
    explicit OwnWindowKeys(QObject* parent = nullptr);

    // What `key` runs in the secondary window of `focus` (a QAction, a QShortcut or a button),
    // or null when that window has nothing on the key, or `focus` is in a main window.
    static QObject* ownCommand(QWidget* focus, const QKeySequence& key);
    // The key combination of a key event, as shortcuts are written (the keypad flag dropped).
    static QKeySequence sequenceOf(const QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool focusClaims(QWidget* focus, const QKeyEvent* event);

    bool m_probing = false;
    QPointer<QObject> m_pending; // the command the next key press runs
    QKeySequence m_pendingKey;
};
