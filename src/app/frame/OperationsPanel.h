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

    OperationsPanel(Operations& operations, PanelStatusBar* bar, QObject* parent = nullptr);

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

signals:
    // What a chosen entry or the menu asks of the rest of the window: the settings (the
    // pRunProcess panel), a folder in the file manager, the window or command of an object name
    // brought forward, an operation's log shown.
    void settingsWanted();
    void folderWanted(const QString& folder);
    void ownerWanted(const QString& ownerName);
    void logWanted(const QString& caption, const QString& log);

private:
    void refresh();
    void blink();
    void showMenu();

    Operations& m_operations;
    PanelStatusBar* m_bar;
    QTimer* m_blink;
    int m_blinkTick = 0;
};
