#include "platform/keychain/KeychainModule.h"

#include <QDir>
#include <mutex>

#include "platform/ProgramModules.h"
#include "platform/keychain/KeychainBackend.h"

KeychainModule::Loaded KeychainModule::loadFrom(const QString& folder)
{
    Loaded loaded = ProgramModules::open<keychain::Backend>(fileIn(folder), NORVANE_KEYCHAIN_ENTRY, keychain::kInterfaceVersion);
    if (!loaded.backend)
        loaded.error.prepend(QStringLiteral("A jelszótároló modulja nem tölthető be: "));
    return loaded;
}

QString KeychainModule::fileIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("libnorvane_keychain.so"));
}

keychain::Backend* KeychainModule::backend(QString* error)
{
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = loadFrom(ProgramModules::folder()); });
    if (error)
        *error = loaded.error;
    return loaded.backend;
}
