/*
 * Walks a folder on a worker thread, looking for executables with known browser names, and hands
 * the results to the main thread. The worker never writes the found flag itself: it queues a call
 * to this object for a folder entered or a program found. Stopping only raises an atomic flag that
 * the walk polls, so a search counts as running until the watcher's finished handler has run.
 */
#include "preview/BrowserSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>

#include "core/SoftAssert.h"
#include "utils/FolderScan.h"

BrowserSearch::~BrowserSearch()
{
    m_stop.storeRelaxed(1);
    if (auto w = static_cast<QFutureWatcher<void>*>(m_watcher))
        w->waitForFinished();
}

QStringList BrowserSearch::fileMask()
{
    return {QStringLiteral("firefox"),        QStringLiteral("firefox-esr"), QStringLiteral("chromium"), QStringLiteral("chrome"),
            QStringLiteral("google-chrome"),  QStringLiteral("opera"),       QStringLiteral("vivaldi"),  QStringLiteral("brave-browser"),
            QStringLiteral("microsoft-edge"), QStringLiteral("epiphany"),    QStringLiteral("falkon"),   QStringLiteral("konqueror"),
            QStringLiteral("seamonkey"),      QStringLiteral("midori")};
}

bool BrowserSearch::start(const QString& folder)
{
    if (m_running)
        return false;
    m_running = true;
    m_found = false;
    // No walk is running at this point, so lowering the flag cannot revive one that was told to
    // stop.
    m_stop.storeRelaxed(0);
    delete m_watcher;
    auto watcher = new QFutureWatcher<void>(this);
    m_watcher = watcher;
    // The finds were queued before the walk ended, so m_found is settled when this handler passes
    // it on.
    connect(watcher, &QFutureWatcher<void>::finished, this, [this] {
        NRV_ASSERT(nrv::onGuiThread());
        m_running = false;
        emit finished(m_found);
    });
    const QStringList names = fileMask();
    watcher->setFuture(QtConcurrent::run([this, folder, names] {
        FolderScan scan;
        scan.masks = names.join(QStringLiteral(", "));
        scan.keepList = false;
        scan.stopWhen = [this] { return m_stop.loadRelaxed() != 0; };
        scan.onFolder = [this](const QString& dir, qint64, qint64) {
            QMetaObject::invokeMethod(
                this, [this, dir = QDir::cleanPath(dir)] { emit folderEntered(dir); }, Qt::QueuedConnection);
        };
        scan.onMatch = [this](const FolderScan::Found& match) {
            // Folder and name are joined without a separator, so match.folder has to end with one.
            const QFileInfo fi(match.folder + match.name);
            if (match.isFolder || !fi.isExecutable())
                return;
            QMetaObject::invokeMethod(
                this,
                [this, p = fi.absoluteFilePath()] {
                    NRV_ASSERT(nrv::onGuiThread());
                    m_found = true;
                    emit found(p);
                },
                Qt::QueuedConnection);
        };
        scan.scan(folder);
    }));
    return true;
}

void BrowserSearch::stop(bool quiet)
{
    if (!m_running)
        return;
    if (quiet)
        m_found = true;
    m_stop.storeRelaxed(1);
}

void BrowserSearch::wait()
{
    if (auto w = static_cast<QFutureWatcher<void>*>(m_watcher)) {
        w->waitForFinished();
        // The worker's last reports still wait in the event queue; without this the caller would
        // go on with running() still true.
        QCoreApplication::processEvents();
    }
}
