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
};

// The Secret Service through QtKeychain, service name "Norvane". Each call waits for its job.
class KeychainSecretStore final : public ISecretStore
{
public:
    bool isAvailable() override;
    bool writeSecret(const QString& key, const QString& secret) override;
    std::optional<QString> readSecret(const QString& key) override;
    bool removeSecret(const QString& key) override;

private:
    int m_available = -1; // -1 not probed yet
};
