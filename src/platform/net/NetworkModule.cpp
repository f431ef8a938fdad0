#include "platform/net/NetworkModule.h"

#include <QDir>
#include <mutex>

#include "platform/ProgramModules.h"
#include "platform/net/NetworkBackend.h"

NetworkModule::Loaded NetworkModule::loadFrom(const QString& folder)
{
    Loaded loaded = ProgramModules::open<network::Backend>(fileIn(folder), NORVANE_NETWORK_ENTRY, network::kInterfaceVersion);
    if (!loaded.backend)
        loaded.error.prepend(QStringLiteral("A hálózati modul nem tölthető be, ezért hálózati kérés nem indítható: "));
    return loaded;
}

QString NetworkModule::fileIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("libnorvane_network.so"));
}

network::Backend* NetworkModule::backend(QString* error)
{
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = loadFrom(ProgramModules::folder()); });
    if (error)
        *error = loaded.error;
    return loaded.backend;
}
