#pragma once
// Who holds a shortcut: the main window's commands, the user commands and the fixed keys.
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

class MainWindow;

class ShortcutQueries
{
public:
    explicit ShortcutQueries(MainWindow& window) : m_window(window) {}

    QString queryShortcuts(const QString& shortcut, bool withCaptions, const QString& actionName, const QString& newShortcut);
    // The stored "name|shortcut" lines of section "Action Shortcuts".
    void applyStored(const QStringList& lines);
    // Every key a command of the window holds: the documents' editors give them up, so that the
    // key runs the command the menu shows, not the editor component's own binding.
    QList<QKeySequence> commandKeys() const;
    void releaseCommandKeys();

private:
    MainWindow& m_window;
};
