#pragma once
// The developer panel ("tooldebug"): the document history and settings grids, the developer
// switches, the component list of the main window and the internal lists.
#include <QDockWidget>
#include <QStringList>

class EventLog;
class QCheckBox;
class TipQueue;
class QLineEdit;
class QListWidget;
class QMainWindow;
class SettingsLifecycle;

class DeveloperPanel : public QDockWidget
{
    Q_OBJECT
public:
    // `stored` (may be null) holds the settings grid and the history rows the panel shows.
    DeveloperPanel(QMainWindow* window, SettingsLifecycle* stored);

    // Shows the switches page, refilling the component list when the panel comes up.
    void showSwitches(bool showPanel);
    // The developer-mode switch without telling anyone (developer mode ends elsewhere).
    void setModeSwitch(bool on);

    // The window's component list (name + ": " + class), filtered.
    QStringList componentList(const QString& filter, bool onlyEditable) const;
    // The component list's tick: a control is shown over the window (enabled and visible while
    // ticked); an action runs after a question.
    void showComponent(const QString& name, bool on);

    // What the internal lists page shows besides the trace: the event log and the tips shown.
    void setListSources(const EventLog* eventLog, const TipQueue* tips);

signals:
    void developerModeSwitched(bool on);
    // "Aktuális állapot mentése" of the component list: the list as a new document.
    void textDocumentRequested(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refill();

    QMainWindow* m_window;
    QCheckBox* m_closeBoxes = nullptr;
    QCheckBox* m_modeSwitch = nullptr;
    QLineEdit* m_filter = nullptr;
    QCheckBox* m_onlyEditable = nullptr;
    QListWidget* m_components = nullptr;
    const EventLog* m_eventLog = nullptr;
    const TipQueue* m_tips = nullptr;
};
