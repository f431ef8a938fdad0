#pragma once
// The input dialog and the commands that open it and its panels: the program options, the
// highlighter chooser, user programs, plug-in creation, edit helps, test browsers, the panels
// of the areas not built yet, and the run menu.
#include <QObject>
#include <functional>
#include <memory>

class InputDialog;
class MainWindow;
class OperationFilterPanel;
class ProgramPanels;
class QWidget;

class InputDialogCommands : public QObject
{
public:
    // `showUserCommandsOnPalette` runs when the user programs page saved a command.
    InputDialogCommands(MainWindow& window, std::function<void()> showUserCommandsOnPalette);
    ~InputDialogCommands() override;

    // The input dialog, made on first use; nullptr when it could not be made.
    InputDialog* inputDialog();
    void openOptions(int word, int singlePage);
    void listHighlighterFiles(int show);

private:
    QWidget* createInputDialog();
    // The filter panel's commands: coloured display (setting 349), rebuilding, help, its alert.
    void wireOperationFilter(OperationFilterPanel* filter);

    MainWindow& m_window;
    std::function<void()> m_showUserCommandsOnPalette;
    std::unique_ptr<ProgramPanels> m_programPanels;
};
