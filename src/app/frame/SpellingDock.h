#pragma once
// The spelling side panel in a dock on the right of the main window, with its commands: the
// check (Alt+F7), the View-menu toggle and the panel's own tool bar commands.
#include <QDockWidget>

class MainWindow;
class OperationFilterPanel;
class SpellingSidePanel;

class SpellingDock : public QDockWidget
{
    Q_OBJECT
public:
    SpellingDock(MainWindow& window, OperationFilterPanel* filter);

    SpellingSidePanel* panel() const { return m_panel; }

private:
    // The View-menu command: shows or hides the panel; a panel just shown checks at once.
    void toggle(bool fromCommand);

    MainWindow& m_window;
    SpellingSidePanel* m_panel;
};
