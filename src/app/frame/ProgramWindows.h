#pragma once
// The program's own windows beside the main window: the about box, the first-run window and the
// developer window, with their factories in the window table and their commands; the first-run
// window at start; the windows the translation editor collects from and applies to, and the
// translation saved last put on the main window at start; the feedback pages, the left panel's
// help, and where local help pages show.
#include <QObject>
#include <functional>

#include "tools/translation/Translation.h"
#include "tools/translation/TranslationWindow.h"

class ActionRegistry;
class HelpPages;
class HelpWindow;
class HelpWindows;
class InputDialogCommands;
class MainWindowCapabilities;
class MessageCentre;
class QMainWindow;
class SecondaryWindows;
class StartupSequence;
struct FeatureSet;

class ProgramWindows : public QObject, public TranslationTargets
{
    Q_OBJECT
public:
    // What the windows and their commands use of the main window's parts.
    struct Services
    {
        QMainWindow& window;
        ActionRegistry& actions;
        HelpPages& help;
        MessageCentre& messages;
        MainWindowCapabilities& capabilities;
        SecondaryWindows& windows;
        InputDialogCommands& inputDialogs;
        StartupSequence& startup;
        const FeatureSet& features;
    };
    // `helpWindows` makes the help window, where local help pages show.
    ProgramWindows(const Services& services, HelpWindows& helpWindows);

    // The help window, made on first use; null when it could not be made.
    HelpWindow* helpWindow() const;

    // Shows the first-run window to the right of the main window.
    void showFirstRunWindow();
    void showAboutBox();
    // The language file the translation editor saves to, when valid, put on the main window.
    void applySavedTranslation();

private:
    void registerWindows();
    void registerCommands();
    void registerDeveloperWindow();
    // TranslationTargets: the translation editor's sources and the texts it applies.
    void createAllWindows() override;
    QVector<QStringList> collectedRows() override;
    bool apply(const LanguageRow& row) override;

    QMainWindow& m_window;
    ActionRegistry& m_actions;
    HelpPages& m_help;
    MessageCentre& m_messages;
    MainWindowCapabilities& m_capabilities;
    SecondaryWindows& m_windows;
    InputDialogCommands& m_inputDialogs;
    StartupSequence& m_startup;
    const FeatureSet& m_features;
    HelpWindows& m_helpWindows;
    // The main window's own texts, taken before a saved translation replaced them: the editor's
    // built-in source.
    TranslationGrids m_mainTexts;
};
