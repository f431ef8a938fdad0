// The keychain module: the desktop's secret store through QtKeychain. Loaded by the program with
// its first secret read or written.
#include "platform/keychain/KeychainBackend.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

// Runs one job to its end (or the deadline) and returns its error.
QKeychain::Error runJob(QKeychain::Job& job, int timeoutMs)
{
    // The callers keep the job on their stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    QEventLoop loop;
    bool done = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    // With the loop as its receiver, a timer still pending after an early finish goes away with
    // the loop.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job.start();
    // A job that finishes inside start() has called quit() before the loop ran, where it has no
    // effect; entering the loop then would wait out the whole deadline.
    if (!done)
        loop.exec();
    // With a timeout of 5000 and no finished() by then, the timer ends the loop, `done` is still
    // false and the caller gets Failed through statusOf().
    return done ? job.error() : QKeychain::OtherError;
}

keychain::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return keychain::Status::Ok;
    case QKeychain::EntryNotFound:
        return keychain::Status::NotFound;
    default:
        return keychain::Status::Failed;
    }
}

class KeychainBackend : public keychain::Backend
{
public:
    keychain::Status read(const QString& service, const QString& key, int timeoutMs, QString& secret) override
    {
        QKeychain::ReadPasswordJob job(service);
        job.setKey(key);
        const keychain::Status status = statusOf(runJob(job, timeoutMs));
        // On any other status `secret` keeps what the caller had in it.
        if (status == keychain::Status::Ok)
            secret = job.textData();
        return status;
    }
    keychain::Status write(const QString& service, const QString& key, const QString& secret, int timeoutMs) override
    {
        QKeychain::WritePasswordJob job(service);
        job.setKey(key);
        job.setTextData(secret);
        return statusOf(runJob(job, timeoutMs));
    }
    keychain::Status remove(const QString& service, const QString& key, int timeoutMs) override
    {
        QKeychain::DeletePasswordJob job(service);
        job.setKey(key);
        return statusOf(runJob(job, timeoutMs));
    }
};

} // namespace

extern "C" Q_DECL_EXPORT keychain::Backend* norvaneKeychainBackend(int interfaceVersion)
{
    if (interfaceVersion != keychain::kInterfaceVersion)
        return nullptr;
    // Made at the first call with a matching version and shared by all later ones; the module owns
    // it, so the caller must not delete it.
    static KeychainBackend backend;
    return &backend;
}
