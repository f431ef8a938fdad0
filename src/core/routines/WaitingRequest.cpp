/*
 * Keeps the window alive during a blocking request by running it on a second thread while a local
 * event loop turns here. The thread's finished signal ends that loop, and a timer opens the cancel
 * box if the answer is slow. The thread writes result, which is read only after thread->wait().
 */
#include "core/routines/WaitingRequest.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "core/TextTables.h"

namespace {
bool onWindowThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
} // namespace

HttpResult waitForRequest(const QString& address, const std::function<HttpResult()>& request)
{
    if (!onWindowThread())
        return request();

    HttpResult result;
    bool stopped = false;
    std::unique_ptr<QThread> thread(QThread::create([&result, &request] { result = request(); }));
    QEventLoop wait;
    // Queued, so a finish that falls between the isFinished() test and exec() stays in the queue
    // and still ends the loop.
    QObject::connect(thread.get(), &QThread::finished, &wait, &QEventLoop::quit, Qt::QueuedConnection);

    // The request waits for its answer in an event loop of its thread; ending that thread's
    // loops ends the wait at once, and the request is dropped with its connection.
    QPointer<QProgressDialog> box;
    auto stop = [&] {
        // One press can arrive through both canceled and finished; only the first counts.
        if (stopped)
            return;
        stopped = true;
        thread->quit();
    };
    QTimer showBox;
    showBox.setSingleShot(true);
    QObject::connect(&showBox, &QTimer::timeout, [&] {
        // Widgets need a QApplication; under a plainer application object the wait goes on without
        // a box.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        box = new QProgressDialog(QStringLiteral("Várakozás a kiszolgáló válaszára:\n%1").arg(address), nrv::texts().word(2), 0, 0,
                                  QApplication::activeWindow());
        box->setObjectName(QStringLiteral("waitingRequest"));
        box->setWindowModality(Qt::WindowModal);
        box->setAutoReset(false);
        box->setAutoClose(false);
        box->setMinimumDuration(0);
        QObject::connect(box, &QProgressDialog::canceled, stop);
        QObject::connect(box, &QDialog::finished, stop);
        box->open();
    });

    thread->start();
    showBox.start(kWaitingBoxDelayMs);
    if (!thread->isFinished())
        wait.exec();
    thread->wait(); // finished already: only its last steps remain
    showBox.stop();
    if (box) {
        // Disconnected first: close() would emit finished, call stop() and turn a good answer into
        // a stopped one.
        box->disconnect();
        box->close();
        box->deleteLater();
    }
    if (stopped) {
        HttpResult ended;
        ended.ended = HttpResult::Ended::Stopped;
        ended.host = QUrl(address.trimmed()).host();
        ended.errorText = nrv::texts().word(112);
        return ended;
    }
    return result;
}
