#include "platform/SodiumLibrary.h"

#include "platform/LazyLibrary.h"

const SodiumLibrary* SodiumLibrary::get(QString* error)
{
    static const auto opened = [] {
        auto o = LazyLibrary::openTable<SodiumLibrary>(NORVANE_SODIUM_SONAME, [](LazyLibrary& library, SodiumLibrary& table) {
#define NORVANE_SODIUM_RESOLVE(name) library.resolve(table.name, #name);
            NORVANE_SODIUM_FUNCTIONS(NORVANE_SODIUM_RESOLVE)
#undef NORVANE_SODIUM_RESOLVE
        });
        // Its random source must be ready before any other call.
        if (o.error.isEmpty() && o.functions.sodium_init() < 0)
            o.error = QStringLiteral("%1: a sodium_init() hibát jelzett").arg(QLatin1String(NORVANE_SODIUM_SONAME));
        return o;
    }();
    if (opened.error.isEmpty())
        return &opened.functions;
    if (error)
        *error = QStringLiteral("A titkosítókönyvtár nem tölthető be: %1").arg(opened.error);
    return nullptr;
}
