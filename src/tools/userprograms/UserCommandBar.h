#pragma once
// The user tool bar `tool_useractions` ("Felhasználói műveletek"): one button per user command,
// the newest first, with the command's hot key and icon; and the user menu `miuser` of the
// used-actions popup: "&1: name" ... "&0: name", then bare names, for the commands listed
// there. Both are rebuilt from the table whenever it changes; a click runs the command.
#include <QObject>

class QMainWindow;
class QMenu;
class QToolBar;
class UserCommandTable;

class UserCommandBar : public QObject
{
    Q_OBJECT
public:
    UserCommandBar(QMainWindow* window, UserCommandTable& table);

    void rebuild();
    QToolBar* toolBar() const { return m_bar; }
    QMenu* menu() const { return m_menu; }
    // The user menu's captions for the listed names, in order.
    static QStringList menuCaptions(const QStringList& names);

signals:
    // A button or menu item of the user command `name` was chosen.
    void runRequested(const QString& name);

private:
    UserCommandTable& m_table;
    QToolBar* m_bar;
    QMenu* m_menu;
};
