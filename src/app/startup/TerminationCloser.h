#pragma once
// What SIGTERM and SIGINT do: the main window closes the normal way (settings saved, questions
// asked). A request during the start-up waits for its end, closing a start-up question
// unanswered. Once the window is asked to close, boxes that only inform (files that could not be
// saved at close) have nobody to read them: they are closed, now and whenever the shutdown shows
// one, so that a termination ends the program.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

class TerminationCloser : public QObject
{
    Q_OBJECT
public:
    // `startupDone` tells whether the window's start-up is over.
    TerminationCloser(QWidget* window, std::function<bool()> startupDone, QObject* parent = nullptr);

    void request();

    // A message box with no choice to make.
    static bool isInformationBox(const QWidget* widget);

private:
    void closeInformationBox();

    QPointer<QWidget> m_window;
    std::function<bool()> m_startupDone;
    QTimer m_sweep;
};
