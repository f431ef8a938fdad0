#include "platform/net/NetworkModule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <memory>
#include <mutex>

#include "platform/ProgramModules.h"
#include "platform/net/NetworkBackend.h"

NetworkModule::Loaded NetworkModule::loadFrom(const QString& folder)
{
    Loaded result;
    const QString file = fileIn(folder);
    const QString shown = QDir::toNativeSeparators(file);
    auto failed = [&result](const QString& why) {
        result.error = QStringLiteral("A hálózati modul nem tölthető be, ezért hálózati kérés nem indítható: ") + why;
        return result;
    };
    if (!QFileInfo(file).isFile())
        return failed(QStringLiteral("%1: nincs ilyen fájl").arg(shown));
    auto library = std::make_unique<QLibrary>(file);
    library->setLoadHints(QLibrary::PreventUnloadHint);
    if (!library->load())
        return failed(library->errorString());
    const auto entry = reinterpret_cast<NorvaneNetworkEntry>(library->resolve(NORVANE_NETWORK_ENTRY));
    result.backend = entry ? entry(network::kInterfaceVersion) : nullptr;
    if (!result.backend)
        return failed(entry ? QStringLiteral("%1: más programváltozathoz készült").arg(shown) : library->errorString());
    // Kept loaded: Qt's network objects and threads live until the process ends.
    library.release();
    return result;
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
