#pragma once
// Loads the keychain module (libnorvane_keychain.so) with the first secret read or written, from
// any thread, once. A start that touches no secret loads no QtKeychain.
#include <QString>

#include "platform/ProgramModules.h"

namespace keychain {
class Backend;
} // namespace keychain

namespace KeychainModule {
// The module's backend; null when it cannot be loaded, with `error` saying why in a sentence.
keychain::Backend* backend(QString* error = nullptr);
// The module's file in a folder.
QString fileIn(const QString& folder);

using Loaded = ProgramModules::Opened<keychain::Backend>;
// Loads the module from `folder`; backend() does this once, from the program's module folder.
Loaded loadFrom(const QString& folder);
} // namespace KeychainModule
