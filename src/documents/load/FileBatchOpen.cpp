/*
 * Opens a list of files one after another through a callback, in short steps between which the
 * event loop runs. start() does the first step itself, and a zero timer brings on the others. Only
 * a run that outlives its first step is listed among the operations and listens for Escape. Each
 * run ends in finish(), whether it is done or stopped.
 */
#include "documents/load/FileBatchOpen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include "core/operations/Operations.h"

// Checked between files, so one slow file can exceed it: with files of 15 ms each, a step ends
// after the third, at 45 ms.
int FileBatchOpen::stepMs = 40;

FileBatchOpen::FileBatchOpen(QStringList files, OpenOne open, QObject* parent)
    : QObject(parent), m_files(std::move(files)), m_open(std::move(open))
{
    m_nextStep.setSingleShot(true);
    m_nextStep.setInterval(0);
    connect(&m_nextStep, &QTimer::timeout, this, &FileBatchOpen::step);
}

FileBatchOpen::~FileBatchOpen()
{
    if (m_running)
        QCoreApplication::instance()->removeEventFilter(this);
}

int FileBatchOpen::percent() const
{
    // Rounded down: 3 of 8 files give 37. An empty list counts as done, which also avoids dividing
    // by zero.
    return m_files.isEmpty() ? 100 : int(m_next * 100 / m_files.size());
}

void FileBatchOpen::start()
{
    if (m_running)
        return;
    m_running = true;
    // A short batch ends inside this call, so `finished` must be connected before start().
    step();
    if (m_running) {
        // Still going after its first step: the user sees it and may stop it.
        QCoreApplication::instance()->installEventFilter(this);
        m_listed = std::make_unique<RunningOperation>(Operations::Start{
            .group = QStringLiteral("Megnyitás"), .text = QStringLiteral("%1 állomány").arg(m_files.size()), .askBeforeStop = false});
        m_listed->setProgress(percent());
    }
}

void FileBatchOpen::stop()
{
    if (m_running)
        finish(true);
}

void FileBatchOpen::step()
{
    if (!m_running)
        return;
    if (m_listed && m_listed->stopRequested()) {
        finish(true);
        return;
    }
    QElapsedTimer held;
    held.start();
    emit stepBegins();
    while (m_next < m_files.size()) {
        const QString& file = m_files.at(m_next++);
        const bool last = m_next == m_files.size();
        m_opening = true;
        const bool opened = m_open(file, last);
        m_opening = false;
        if (opened)
            m_lastOpened = file;
        if (!last && held.elapsed() >= stepMs)
            break;
    }
    emit stepEnds();
    if (m_next == m_files.size()) {
        finish(false);
        return;
    }
    if (m_listed)
        m_listed->setProgress(percent());
    m_nextStep.start();
}

void FileBatchOpen::finish(bool stopped)
{
    // Cleared before the callback and the signal below, so a stop() coming from either does
    // nothing.
    m_running = false;
    m_nextStep.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    // The last file was shown as it opened; a run cut short shows the last one it opened.
    if (stopped && !m_lastOpened.isEmpty())
        m_open(m_lastOpened, true);
    if (m_listed) {
        m_listed->setResult(stopped ? QStringLiteral("Megszakítva: %1 / %2 állomány").arg(m_next).arg(m_files.size())
                                    : QStringLiteral("%1 állomány").arg(m_files.size()),
                            false);
        m_listed.reset();
    }
    emit finished(stopped);
}

bool FileBatchOpen::eventFilter(QObject* watched, QEvent* event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    // While a file is being opened Escape is let through, so whatever the callback shows can use
    // it.
    if (!m_opening && key && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Taken before any shortcut of the key; the press itself stops the run.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            stop();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
