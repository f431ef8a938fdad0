#pragma once
#include <QMap>

#include "platform/SecretStore.h"

// A secret store held in a map; `available` false acts as a desktop without one.
class FakeSecretStore : public ISecretStore
{
public:
    bool available = true;
    QMap<QString, QString> secrets;
    bool isAvailable() override { return available; }
    bool writeSecret(const QString& k, const QString& s) override
    {
        if (!available)
            return false;
        secrets[k] = s;
        return true;
    }
    std::optional<QString> readSecret(const QString& k) override
    {
        if (!available || !secrets.contains(k))
            return std::nullopt;
        return secrets.value(k);
    }
    bool removeSecret(const QString& k) override
    {
        secrets.remove(k);
        return available;
    }
};
