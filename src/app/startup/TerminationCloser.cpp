#include "app/startup/TerminationCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "core/ProcessFlags.h"

namespace {
// Enough rounds for every dialog stacked on another; a dialog that refuses to close stays.
constexpr int kMaxDialogs = 32;

// The close has written what it writes; the rest of the end (destructors waiting for workers)
// gets a limit. The thread touches nothing of the program, so it may outlive any of it.
void limitTeardown()
{
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(TerminationCloser::kTeardownLimitMs));
        std::fputs("norvane: the end after the termination took too long (a worker waits for a server); ending now\n", stderr);
        std::fflush(nullptr);
        std::_Exit(0);
    }).detach();
}
} // namespace

bool TerminationCloser::requested()
{
    return nrv::terminationRequested;
}

TerminationCloser::TerminationCloser(QWidget* window, std::function<bool()> startupDone, QObject* parent, int idleLoopLevel)
    : QObject(parent), m_window(window), m_startupDone(std::move(startupDone)), m_idleLoopLevel(idleLoopLevel)
{
    m_sweep.setInterval(100);
    connect(&m_sweep, &QTimer::timeout, this, &TerminationCloser::answerDialogs);
}

TerminationCloser::~TerminationCloser()
{
    if (m_terminating)
        nrv::terminationRequested = false;
}

bool TerminationCloser::isInformationBox(const QWidget* widget)
{
    const auto* box = qobject_cast<const QMessageBox*>(widget);
    return box && box->buttons().size() <= 1;
}

bool TerminationCloser::answerTopDialog()
{
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
        return false;
    if (auto* box = qobject_cast<QMessageBox*>(top)) {
        // No writes nothing and lets the program end; a box without it gets its escape answer.
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::NoRole) {
                button->click();
                return true;
            }
        box->close();
    } else if (auto* dialog = qobject_cast<QDialog*>(top)) {
        dialog->reject(); // a file dialog chooses nothing
    } else {
        top->close();
    }
    return true;
}

void TerminationCloser::answerDialogs()
{
    for (int i = 0; i < kMaxDialogs; ++i) {
        QWidget* before = QApplication::activeModalWidget();
        if (!answerTopDialog() || QApplication::activeModalWidget() == before)
            return;
    }
}

void TerminationCloser::stop()
{
    m_terminating = false;
    nrv::terminationRequested = false;
    m_sweep.stop();
}

void TerminationCloser::request()
{
    if (!m_window) {
        QCoreApplication::quit();
        return;
    }
    if (m_startupDone && !m_startupDone()) {
        // The start-up lets events through while it shows its progress, and a window closed
        // half-built would be shown again by the rest of it, leaving a program that never ends.
        // A question of the start-up (about a file given on the command line) would wait for an
        // answer for ever: it gets the answer of a box closed unanswered, which writes nothing.
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
        QTimer::singleShot(100, this, [this] { request(); });
        return;
    }
    nrv::terminationRequested = true;
    answerDialogs();
    m_sweep.start(); // and the boxes the close shows, or a second request arrives inside
    if (!m_terminating) {
        m_terminating = true;
        closeWindow();
    }
}

void TerminationCloser::closeWindow()
{
    if (!m_window || !m_terminating)
        return;
    // The code that opened a dialog goes on after it returns: the window closes once it is done.
    if (QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() > m_idleLoopLevel) {
        QTimer::singleShot(50, this, &TerminationCloser::closeWindow);
        return;
    }
    // A close of the user's that was under way has ended the window already.
    if (!m_window->isVisible())
        return;
    // A close refused all the same (by something that is no question) leaves the program
    // running: its boxes are read again.
    if (!m_window->close()) {
        stop();
        return;
    }
    // Armed when the program's event loop ends, after everything the close does (the program
    // ends it once its window has closed, see runProgram).
    static bool armed = false;
    if (!std::exchange(armed, true))
        connect(qApp, &QCoreApplication::aboutToQuit, qApp, &limitTeardown);
}
