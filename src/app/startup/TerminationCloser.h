#pragma once
// What SIGTERM and SIGINT do: the program ends the normal way (settings saved), without waiting
// for anybody. A request during the start-up waits for its end, closing a start-up question
// unanswered. Afterwards every dialog the program waits in is closed as a termination answers
// it: a box gets No (Cancel where it has no No), and its asker takes the answer of its own that
// writes nothing (Messages::ask); a file dialog or any other dialog is cancelled, a box that
// only informs is closed. So nothing is written that the user did not ask for. Once the
// dialogs' event loops have returned, the main window closes; the questions the close asks are
// answered the same way. Once the window has closed, what is left (workers ending their
// requests, connections logging out) has a few seconds: a worker stuck on a silent server does
// not keep the program alive after the close has kept what it keeps.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

class TerminationCloser : public QObject
{
    Q_OBJECT
public:
    // `startupDone` tells whether the window's start-up is over. `idleLoopLevel` is the depth of
    // the event loop the program idles in (1: the application's own; 0 in tests without one):
    // the window closes only there, never inside a dialog's loop its caller still waits in.
    TerminationCloser(QWidget* window, std::function<bool()> startupDone, QObject* parent = nullptr, int idleLoopLevel = 1);

    ~TerminationCloser() override;

    void request();
    // Whether the program has been told to end: the close then stops running work without
    // asking. Cleared when the close is refused all the same.
    static bool requested();

    // A message box with no choice to make.
    static bool isInformationBox(const QWidget* widget);
    // Answers the topmost open dialog as a termination does; false when none is open.
    static bool answerTopDialog();

    // How long the program may take to end after its window closed on a termination.
    static constexpr int kTeardownLimitMs = 4000;

private:
    void answerDialogs();
    void closeWindow();
    void stop();

    QPointer<QWidget> m_window;
    std::function<bool()> m_startupDone;
    int m_idleLoopLevel;
    bool m_terminating = false;
    QTimer m_sweep;
};
