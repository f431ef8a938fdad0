/*
 * Opens libsodium once, starts it, and hands out its function table, or null with an error text.
 */
#include "platform/SodiumLibrary.h"

#include "platform/LazyLibrary.h"

const SodiumLibrary* SodiumLibrary::get(QString* error)
{
    // The result is kept for the life of the process, a failed start included, so opening is not
    // tried again.
    static const auto opened = [] {
        auto o = LazyLibrary::openTable<SodiumLibrary>(NORVANE_SODIUM_SONAME, NORVANE_RESOLVE_ALL(SodiumLibrary, NORVANE_SODIUM_FUNCTIONS));
        // Its random source must be ready before any other call.
        if (o.error.isEmpty() && o.functions.sodium_init() < 0)
            o.error = QStringLiteral("%1: a sodium_init() hibát jelzett").arg(QLatin1String(NORVANE_SODIUM_SONAME));
        return o;
    }();
    return LazyLibrary::tableOf(opened, error, "A titkosítókönyvtár nem tölthető be: %1");
}
