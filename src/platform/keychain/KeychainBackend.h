#pragma once
// What the keychain module (libnorvane_keychain.so) does for the program: one job against the
// desktop's secret store through QtKeychain, waited for. QtKeychain is loaded with the module on
// the first secret read or written, never at start.
#include <QString>

namespace keychain {

// Raised by the module's entry point whenever these classes change.
constexpr int kInterfaceVersion = 1;

enum class Status { Ok, NotFound, Failed };

class Backend
{
public:
    virtual ~Backend() = default;
    // Each waits for its job, at most `timeoutMs`; a job that does not end in time has Failed.
    virtual Status read(const QString& service, const QString& key, int timeoutMs, QString& secret) = 0;
    virtual Status write(const QString& service, const QString& key, const QString& secret, int timeoutMs) = 0;
    virtual Status remove(const QString& service, const QString& key, int timeoutMs) = 0;
};

} // namespace keychain

// The module's one exported function: its backend when `interfaceVersion` is the one it was
// built with, else null.
extern "C" {
using NorvaneKeychainEntry = keychain::Backend* (*)(int interfaceVersion);
}
#define NORVANE_KEYCHAIN_ENTRY "norvaneKeychainBackend"
