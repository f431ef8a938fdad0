#pragma once
// The operation filter panel in a dock of the main window, shown and hidden by its View-menu
// command and refilled whenever another document becomes active.
#include <QDockWidget>

class ActiveDocument;
class OperationFilterPanel;
class QAction;
class QMainWindow;
class QTabWidget;

class OperationFilterDock : public QDockWidget
{
    Q_OBJECT
public:
    OperationFilterDock(QMainWindow* window, ActiveDocument& document, QAction* toggle, QTabWidget* tabs);

    OperationFilterPanel* panel() const { return m_panel; }

private:
    OperationFilterPanel* m_panel;
};
