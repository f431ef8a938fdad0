#pragma once
// The program's shutdown: the close request with its questions and refusals, the closing, and
// the exit command. The settings file is moved aside for the whole shutdown and put back by a
// refusal or by the last step.
#include <QStringList>
#include <functional>

#include "core/ProcessFlags.h"

class MainWindow;

class CloseSequence
{
public:
    explicit CloseSequence(MainWindow& window) : m_window(window) {}

    bool confirmClose();
    void finishClose();
    void exitProgram();
    QStringList failedSaves() const { return m_failedSaves; }
    // Tests answer the close's questions through nrv::messages(); they may also skip the
    // close's message box of failed saves.

    // The process's closing flag: set when a close goes ahead; timers and painters stop doing work.
    bool isClosing() const { return nrv::closingFlag; }
    void setClosing(bool on);

private:
    void cancelClose();

    MainWindow& m_window;
    QStringList m_failedSaves;
};
