#pragma once
// The help window, the about box, the first-run window and the translation editor of the main
// window: their factories in the window table, their commands, the help window's place in the
// workspace, the local help pages shown in the help window, the first-run window at start and
// the translation saved last put on the main window at start.
#include <QObject>
#include <QPointer>

#include "app/startup/Translation.h"
#include "preview/help/HelpWindow.h"

class MainWindow;

class HelpWindowsWiring : public QObject
{
    Q_OBJECT
public:
    explicit HelpWindowsWiring(MainWindow& window);
    ~HelpWindowsWiring() override;

    // The help window, made on first use; null when it could not be made.
    HelpWindow* helpWindow();
    // Shows the first-run window to the right of the main window.
    void showFirstRunWindow();
    void showAboutBox();
    // Makes every window so that its texts are collected, then shows the translation editor.
    void openTranslationEditor();
    // The language file the translation editor saves to, when valid, put on the main window.
    void applySavedTranslation();
    // The maker's feedback page: a bug report (1) or an idea (2).
    static QString feedbackAddress(const QString& pattern, const QString& languageCode, int kind);

private:
    void registerWindows();
    void registerCommands();
    void registerWorkspaceSection();
    void registerDeveloperWindow();

    MainWindow& m_window;
    HelpWindow::Placement m_placement; // the workspace's, for a help window made later
    // The main window's own texts, taken before a saved translation replaced them: the editor's
    // built-in source.
    TranslationGrids m_mainTexts;
};
