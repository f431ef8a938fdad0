#pragma once
// Loads the network module (libnorvane_network.so) with the first web request or FTPS
// certificate check, from any thread, once. A start that requests nothing loads no Qt Network.
#include <QString>

#include "platform/ProgramModules.h"

namespace network {
class Backend;
} // namespace network

namespace NetworkModule {
// The module's backend; null when it cannot be loaded, with `error` saying why in a sentence.
network::Backend* backend(QString* error = nullptr);
// The module's file in a folder.
QString fileIn(const QString& folder);

using Loaded = ProgramModules::Opened<network::Backend>;
// Loads the module from `folder`; backend() does this once, from the program's module folder.
Loaded loadFrom(const QString& folder);
} // namespace NetworkModule
