#pragma once
// The composition root: makes the program's services and windows once at start and connects
// them, here and nowhere else. The entry makes one after the process-wide set-up and runs it.
#include <QObject>
#include <QStringList>
#include <memory>

class SettingsLifecycle;
class SingleInstance;
class StartupSplash;
class MainWindow;
class WindowArranger;
class EditCommandWiring;
class FindCommands;
class FindNextCommand;

class Composition : public QObject
{
    Q_OBJECT
public:
    // `server` hands over the names of later starts; `commandLine` are this start's names.
    Composition(SingleInstance& server, const QStringList& commandLine);
    ~Composition() override;

    // The main window's creation and first showing, then what a start shows after it.
    void start(bool crashedBefore);

    MainWindow& mainWindow() { return *m_window; }

private:
    void connectFrame();
    void connectTools();
    void connectSearch();
    void showStartWindows();

    std::unique_ptr<StartupSplash> m_splash;
    std::unique_ptr<SettingsLifecycle> m_settings;
    std::unique_ptr<MainWindow> m_window;
    WindowArranger* m_arranger = nullptr;
    EditCommandWiring* m_editing = nullptr;
    QVector<QStringList> m_insertRows; // the line inserts' rows when no settings file is read
    FindCommands* m_find = nullptr;
    std::unique_ptr<FindNextCommand> m_findNext;
};
