/*
 * Forwards each call to one constant description of the network module, which the three functions
 * share.
 */
#include "platform/net/NetworkModule.h"

#include "platform/net/NetworkBackend.h"

namespace {
// The version is compiled into the program here: with 2 on this side, a module built with 1
// returns null.
const ProgramModules::Module<network::Backend> kNetworkModule{"libnorvane_network.so", NORVANE_NETWORK_ENTRY, network::kInterfaceVersion,
                                                              "A hálózati modul nem tölthető be, ezért hálózati kérés nem indítható: "};
} // namespace

NetworkModule::Loaded NetworkModule::loadFrom(const QString& folder)
{
    return kNetworkModule.loadFrom(folder);
}

QString NetworkModule::fileIn(const QString& folder)
{
    return kNetworkModule.fileIn(folder);
}

network::Backend* NetworkModule::backend(QString* error)
{
    return kNetworkModule.backend(error);
}
