#pragma once
// The program's start: the main window's creation (traced steps "1-0" to "1-50") and its first
// showing ("2-1" to "2-21"), the names a second start hands over, the window title, and the
// developer and translation modes.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <functional>
#include <memory>

class QAction;

class DeveloperPanel;
class MainWindow;
class WindowSettingsSources;

class StartupSequence : public QObject
{
    Q_OBJECT
public:
    explicit StartupSequence(MainWindow& window);
    ~StartupSequence() override;

    // The program's initialisation: traced steps "1-0" to "1-50". The entry calls it once
    // right after constructing the window.
    void initialise();
    bool created() const { return m_created; }
    // The window showed: the first time after the creation, the first showing runs.
    void windowShown();
    // Parameters of the command line (parameter 1 onwards).
    void setCommandLine(const QStringList& parameters) { m_commandLine = parameters; }
    // A second start handed these names over; queued while the start-up or a close runs, and
    // opened when the start-up ends or the close is refused.
    void openHandedOverFiles(const QStringList& names);
    // The names still queued (the program is ending: someone else must open them).
    QStringList takePendingHandOvers() { return std::exchange(m_pendingHandOvers, {}); }
    // A close was refused (or the start cleared the closing flag): queued names open.
    void openQueuedAfterRefusal();
    void bringToFront();
    void openStartupFiles();
    bool startupDone() const { return m_startupDone; }
    void setDebugMode(bool on, bool showPanel);
    void setTranslateMode(bool on);
    // The developer panel (nullptr until developer mode was on).
    DeveloperPanel* developerPanel() const { return m_developerPanel; }
    // "name - Norvane vX" for the active document, with the mode markers after it.
    void updateWindowTitle();

signals:
    // The start-up's progress lines, and its end once the window has shown.
    void startupStep(const QString& text);
    void startupShown();

private:
    void connectDeveloperPanel();
    void feedDeveloperLists(DeveloperPanel& panel);
    void firstShow();
    void createStep(const char* label, const std::function<void()>& step);

    MainWindow& m_window;
    std::unique_ptr<WindowSettingsSources> m_settingsSources; // what the settings writer reads
    QStringList m_commandLine;
    QStringList m_pendingHandOvers;
    // The commands the start disabled; two objects may share a name (a language command and its
    // menu twin), so they are kept by object.
    QTimer m_startupFilesTimer;
    bool m_created = false;
    bool m_shown = false;
    int m_leftPage = 0; // the left panel's page of the last run, shown at "2-13"
    bool m_startupDone = false;
    bool m_lockFilesLeft = false;
    bool m_shiftAtStart = false;
    DeveloperPanel* m_developerPanel = nullptr;
    QString m_baseCaption;
};
