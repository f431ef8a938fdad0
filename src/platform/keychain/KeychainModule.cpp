/*
 * Forwards each call to one constant description of the keychain module, which the three functions
 * share.
 */
#include "platform/keychain/KeychainModule.h"

#include "platform/keychain/KeychainBackend.h"

namespace {
// A module built with another kInterfaceVersion returns null from its entry point, so both sides
// must be compiled from the same header.
const ProgramModules::Module<keychain::Backend> kKeychainModule{"libnorvane_keychain.so", NORVANE_KEYCHAIN_ENTRY,
                                                                keychain::kInterfaceVersion, "A jelszótároló modulja nem tölthető be: "};
} // namespace

KeychainModule::Loaded KeychainModule::loadFrom(const QString& folder)
{
    return kKeychainModule.loadFrom(folder);
}

QString KeychainModule::fileIn(const QString& folder)
{
    return kKeychainModule.fileIn(folder);
}

keychain::Backend* KeychainModule::backend(QString* error)
{
    return kKeychainModule.backend(error);
}
