#pragma once
// Where stored passwords live: the desktop's secret store. Tests hand in a fake.
#include <QString>
#include <optional>

class ISecretStore
{
public:
    virtual ~ISecretStore() = default;
    virtual bool isAvailable() = 0;
    virtual bool writeSecret(const QString& key, const QString& secret) = 0;
    virtual std::optional<QString> readSecret(const QString& key) = 0; // nullopt: none stored
    virtual bool removeSecret(const QString& key) = 0;
    // When isAvailable() has said no and more is known than that: why, a sentence for the user.
    virtual QString whyUnavailable() const { return {}; }
};

// A message about a missing store, followed by the store's reason when it has one.
inline QString withStoreReason(const QString& text, const ISecretStore* store)
{
    const QString why = store ? store->whyUnavailable() : QString();
    return why.isEmpty() ? text : text + QLatin1Char(' ') + why;
}

// The Secret Service through QtKeychain, service name "Norvane", in the keychain module loaded
// with the first use (KeychainModule). Each call waits for its job.
class KeychainSecretStore final : public ISecretStore
{
public:
    bool isAvailable() override;
    bool writeSecret(const QString& key, const QString& secret) override;
    std::optional<QString> readSecret(const QString& key) override;
    bool removeSecret(const QString& key) override;
    QString whyUnavailable() const override { return m_problem; }

private:
    int m_available = -1; // -1 not probed yet
    QString m_problem;    // the module could not be loaded
};
