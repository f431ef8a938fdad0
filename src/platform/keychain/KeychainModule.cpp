#include "platform/keychain/KeychainModule.h"

#include "platform/keychain/KeychainBackend.h"

namespace {
const ProgramModules::Module<keychain::Backend> kModule{"libnorvane_keychain.so", NORVANE_KEYCHAIN_ENTRY, keychain::kInterfaceVersion,
                                                        "A jelszótároló modulja nem tölthető be: "};
} // namespace

KeychainModule::Loaded KeychainModule::loadFrom(const QString& folder)
{
    return kModule.loadFrom(folder);
}

QString KeychainModule::fileIn(const QString& folder)
{
    return kModule.fileIn(folder);
}

keychain::Backend* KeychainModule::backend(QString* error)
{
    return kModule.backend(error);
}
