#include "platform/GifLibrary.h"

#include "platform/LazyLibrary.h"

const GifLibrary* GifLibrary::get(QString* error)
{
    static const auto opened = LazyLibrary::openTable<GifLibrary>(NORVANE_GIF_SONAME, [](LazyLibrary& library, GifLibrary& table) {
#define NORVANE_GIF_RESOLVE(name) library.resolve(table.name, #name);
        NORVANE_GIF_FUNCTIONS(NORVANE_GIF_RESOLVE)
#undef NORVANE_GIF_RESOLVE
    });
    if (opened.error.isEmpty())
        return &opened.functions;
    if (error)
        *error = QStringLiteral("A GIF-könyvtár nem tölthető be: %1").arg(opened.error);
    return nullptr;
}
