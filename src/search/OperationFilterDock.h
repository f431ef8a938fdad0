#pragma once
// The operation filter panel in a dock of the main window, with its commands: the View-menu
// command shows and hides it, the list's own commands colour its entries (setting 349), make the
// list again and open its help page; it is refilled whenever another document becomes active.
#include <QDockWidget>

class ActionRegistry;
class ActiveDocument;
class Help;
class OperationFilterPanel;
class QMainWindow;
class QTabWidget;

class OperationFilterDock : public QDockWidget
{
    Q_OBJECT
public:
    OperationFilterDock(QMainWindow* window, ActiveDocument& document, const ActionRegistry& actions, Help& help, QTabWidget* tabs);

    OperationFilterPanel* panel() const { return m_panel; }

private:
    void connectCommands(Help& help);

    OperationFilterPanel* m_panel;
    const ActionRegistry& m_actions;
};
