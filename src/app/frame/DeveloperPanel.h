#pragma once
// The developer panel ("tooldebug"): the document history and settings grids, the developer
// switches, the component list of the main window, the internal lists and the window preview.
#include <QDockWidget>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMainWindow;
class SettingsLifecycle;

class SecondaryWindows;

class DeveloperPanel : public QDockWidget
{
    Q_OBJECT
public:
    // `stored` (may be null) holds the settings grid and the history rows the panel shows.
    DeveloperPanel(QMainWindow* window, SettingsLifecycle* stored);

    // Shows the developer switch on the status bar and the switches page; with `showPanel` the
    // switch is ticked and the panel comes up, its component list refilled.
    void showSwitches(bool showPanel);
    // The developer-mode switch without telling anyone (developer mode ends elsewhere).
    void setModeSwitch(bool on);

    // The window's component list (name + ": " + class), filtered.
    QStringList componentList(const QString& filter, bool onlyEditable) const;
    // The component list's tick: a control is shown over the window (enabled and visible while
    // ticked); an action runs after a question.
    void showComponent(const QString& name, bool on);

    // What the internal lists page shows: the list of that name, as it is when clicked. A list
    // without a source stays disabled, its tip saying that it comes later.
    using ListSource = std::function<QStringList()>;
    void setListSource(const QString& name, ListSource source);
    // The names of the internal lists, in the page's order.
    static QStringList listNames();

    // The windows page makes the window of a name through `windows`; without them no window's
    // panels are listed.
    void setWindows(SecondaryWindows* windows) { m_windows = windows; }
    // lstdebug2: lists the panels of the window `text` names (in lower case) in ldebug2; an
    // empty text changes nothing.
    void chooseWindow(const QString& text);
    // ldebug2's double click: the panel shown in the chosen window, then the note on the next.
    void previewPanel(const QString& panelName);

    // bdebug: every "*.hgl" scheme of `folder` into highlighter files in `outputFolder`.
    static void convertHighlighterSchemes(const QString& folder, const QString& outputFolder);
    // bdebug1: the shared context menu kind the selected text names; -1 (said) when it names none.
    static int menuKindOf(const QString& selectedText);

signals:
    void developerModeSwitched(bool on);
    // "Aktuális állapot mentése" of the component list: the list as a new document.
    void textDocumentRequested(const QString& text);
    // bdebug1: the shared context menu of the kind the active document's selection names.
    void sharedMenuTestRequested();
    // The developer window, which reads and sets the properties of the program's windows.
    void developerWindowRequested();
    // btnTest: the highlighter, the token and its attribute at the active document's caret.
    void highlighterTestRequested();
    // bdebug3-5 ("GW", "GE", "GM"): a whole text table as a new document, then the find window.
    void textTableRequested(const QString& text);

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
    QListWidget* m_lists = nullptr;
    QHash<QString, ListSource> m_listSources;
    QComboBox* m_windowChooser = nullptr;
    QListWidget* m_panels = nullptr;
    SecondaryWindows* m_windows = nullptr;
    QPointer<QWidget> m_previewed;
};
