#pragma once
// The input dialog and the commands that open it and its panels: the program options, the
// highlighter chooser, user programs, plug-in creation, edit helps, test browsers, the panels
// of the areas not built yet, and the run menu.
#include <QObject>
#include <functional>
#include <memory>

class InputDialog;
class ActionRegistry;
class DocumentWorkspace;
class EditorEventWiring;
class WindowSwitcher;
class MainWindowCapabilities;
class MessageCentre;
class QMainWindow;
class QTabWidget;
class SecondaryWindows;
class SettingsLifecycle;
struct FeatureSet;
class ProgramPanels;
class QWidget;

class InputDialogCommands : public QObject
{
public:
    // What the dialog and its commands use of the window's parts; `switcher` and `stored` may be null.
    struct Services
    {
        QMainWindow& window;
        ActionRegistry& actions;
        const FeatureSet& features;
        DocumentWorkspace& documents;
        QTabWidget* tabs;
        MainWindowCapabilities& capabilities;
        SecondaryWindows& windows;
        MessageCentre& messages;
        EditorEventWiring& editorEvents;
        WindowSwitcher* switcher = nullptr; // Ctrl+Tab's list of the documents
        SettingsLifecycle* stored = nullptr;
    };
    explicit InputDialogCommands(const Services& services);
    ~InputDialogCommands() override;

    // The input dialog, made on first use; nullptr when it could not be made.
    InputDialog* inputDialog();
    void openOptions(int word, int singlePage);
    void listHighlighterFiles(int show);

private:
    QWidget* createInputDialog();

    Services m_s;
    std::unique_ptr<ProgramPanels> m_programPanels;
};
