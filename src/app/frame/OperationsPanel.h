#pragma once
// The running operations on the status bar's operations panel: "R/T" (running of listed, "[X]"
// in front after a failure) that blinks while anything runs. A click pops up the listed work
// grouped by the tool that owns it; a chosen entry brings its tool forward and shows its log,
// Ctrl+click removes a finished one, and running work can be asked to stop.
#include <QObject>
#include <functional>

class Operations;
class PopupWindows;
class PanelStatusBar;
class QTimer;

class OperationsPanel : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPanel = 5;
    static constexpr int kBlinkMs = 300;

    // What a chosen entry reaches in the rest of the window; any may be empty.
    struct Host
    {
        std::function<void()> openSettings;                    // the pRunProcess panel
        std::function<void(const QString& folder)> showFolder; // in the file manager
        // Brings the window or runs the command of that object name; false when there is none.
        std::function<bool(const QString& ownerName)> showOwner;
        std::function<void(const QString& caption, const QString& log)> showLog;
    };

    OperationsPanel(Operations& operations, PanelStatusBar* bar, QObject* parent = nullptr);
    void setHost(Host host) { m_host = std::move(host); }

    // The panel's steady text: "R/T", empty when nothing is listed.
    QString text() const;
    bool blinking() const;

    // An operation's log on page 3 of the popup window ("memo"), captioned with its group; its
    // "Megnyitás" button opens the caption and the log as a new document and closes the window.
    // The page is registered on first use.
    static void showLog(PopupWindows& popups, const QString& caption, const QString& log,
                        std::function<void(const QString& text)> openText);
    static constexpr int kLogPage = 3;

    // A click on an entry of the menu, with the keys held then.
    void chooseEntry(int id, Qt::KeyboardModifiers modifiers);

private:
    void refresh();
    void blink();
    void showMenu();

    Operations& m_operations;
    PanelStatusBar* m_bar;
    QTimer* m_blink;
    int m_blinkTick = 0;
    Host m_host;
};
