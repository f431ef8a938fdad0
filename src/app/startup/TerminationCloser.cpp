#include "app/startup/TerminationCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

TerminationCloser::TerminationCloser(QWidget* window, std::function<bool()> startupDone, QObject* parent)
    : QObject(parent), m_window(window), m_startupDone(std::move(startupDone))
{
    m_sweep.setInterval(100);
    connect(&m_sweep, &QTimer::timeout, this, &TerminationCloser::closeInformationBox);
}

bool TerminationCloser::isInformationBox(const QWidget* widget)
{
    const auto* box = qobject_cast<const QMessageBox*>(widget);
    return box && box->buttons().size() <= 1;
}

void TerminationCloser::closeInformationBox()
{
    if (QWidget* box = QApplication::activeModalWidget(); box && isInformationBox(box))
        box->close();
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
    // A box shown while closing (a second request arrives inside it) or by the close itself.
    closeInformationBox();
    m_sweep.start();
    // A close the user refused (a question answered Cancel) leaves the program running: its
    // boxes are read again.
    if (!m_window->close())
        m_sweep.stop();
}
