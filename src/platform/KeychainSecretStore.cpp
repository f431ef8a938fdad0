#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include "platform/SecretStore.h"

namespace {
const QString kService = QStringLiteral("Norvane");

// Runs one keychain job to its end (or a 15 s deadline) and returns its error.
QKeychain::Error runJob(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    bool done = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    job.start();
    if (!done)
        loop.exec();
    return done ? job.error() : QKeychain::OtherError;
}

bool sessionBusPresent()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}
} // namespace

bool KeychainSecretStore::isAvailable()
{
    if (m_available < 0) {
        m_available = 0;
        // Without a session bus there is no Secret Service; do not wait for one.
        if (sessionBusPresent()) {
            QKeychain::ReadPasswordJob job(kService);
            job.setKey(QStringLiteral("availability-probe"));
            const QKeychain::Error e = runJob(job);
            m_available = (e == QKeychain::NoError || e == QKeychain::EntryNotFound) ? 1 : 0;
        }
    }
    return m_available == 1;
}

bool KeychainSecretStore::writeSecret(const QString& key, const QString& secret)
{
    if (!isAvailable())
        return false;
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(secret);
    return runJob(job) == QKeychain::NoError;
}

std::optional<QString> KeychainSecretStore::readSecret(const QString& key)
{
    if (!isAvailable())
        return std::nullopt;
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    if (runJob(job) != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

bool KeychainSecretStore::removeSecret(const QString& key)
{
    if (!isAvailable())
        return false;
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(key);
    const QKeychain::Error e = runJob(job);
    return e == QKeychain::NoError || e == QKeychain::EntryNotFound;
}
