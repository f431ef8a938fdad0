/*
 * Keeps secrets in the desktop's keychain through a backend module loaded on demand. Each
 * operation first asks isAvailable(), which probes the service once and remembers the answer, then
 * calls the backend under a fixed service name and time limit.
 */
#include <QFileInfo>

#include "platform/SecretStore.h"
#include "platform/keychain/KeychainBackend.h"
#include "platform/keychain/KeychainModule.h"

namespace {
const QString kService = QStringLiteral("Norvane");
constexpr int kJobTimeoutMs = 15000;

bool sessionBusPresent()
{
    // The bus is announced by its address variable or, failing that, found as the socket "bus" in
    // the runtime folder.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}
} // namespace

bool KeychainSecretStore::isAvailable()
{
    // Negative means not probed yet. Zero is stored first, so each way out without a working
    // backend is remembered as unavailable.
    if (m_available < 0) {
        m_available = 0;
        // Without a session bus there is no Secret Service; do not wait for one, nor load the
        // module for it.
        if (sessionBusPresent()) {
            if (keychain::Backend* backend = KeychainModule::backend(&m_problem)) {
                QString unused;
                const keychain::Status s = backend->read(kService, QStringLiteral("availability-probe"), kJobTimeoutMs, unused);
                // Any status but Failed shows that the service answered, whatever became of the
                // probe entry.
                m_available = s != keychain::Status::Failed ? 1 : 0;
            }
        }
    }
    return m_available == 1;
}

bool KeychainSecretStore::writeSecret(const QString& key, const QString& secret)
{
    if (!isAvailable())
        return false;
    // isAvailable() must come first: the backend pointer is used here without a null test.
    return KeychainModule::backend()->write(kService, key, secret, kJobTimeoutMs) == keychain::Status::Ok;
}

std::optional<QString> KeychainSecretStore::readSecret(const QString& key)
{
    if (!isAvailable())
        return std::nullopt;
    QString secret;
    if (KeychainModule::backend()->read(kService, key, kJobTimeoutMs, secret) != keychain::Status::Ok)
        return std::nullopt;
    return secret;
}

bool KeychainSecretStore::removeSecret(const QString& key)
{
    if (!isAvailable())
        return false;
    return KeychainModule::backend()->remove(kService, key, kJobTimeoutMs) != keychain::Status::Failed;
}
