#pragma once
// Who holds a shortcut: the main window's commands, the user commands and the fixed keys.
#include <QString>

class MainWindow;

class ShortcutQueries
{
public:
    explicit ShortcutQueries(MainWindow& window) : m_window(window) {}

    QString queryShortcuts(const QString& shortcut, bool withCaptions, const QString& actionName, const QString& newShortcut);

private:
    MainWindow& m_window;
};
