#include "platform/ZipLibrary.h"

#include "platform/LazyLibrary.h"

const ZipLibrary* ZipLibrary::get(QString* error)
{
    static const auto opened = LazyLibrary::openTable<ZipLibrary>(NORVANE_LIBZIP_SONAME, [](LazyLibrary& library, ZipLibrary& table) {
#define NORVANE_ZIP_RESOLVE(name) library.resolve(table.name, #name);
        NORVANE_ZIP_FUNCTIONS(NORVANE_ZIP_RESOLVE)
#undef NORVANE_ZIP_RESOLVE
    });
    if (opened.error.isEmpty())
        return &opened.functions;
    if (error)
        *error = QStringLiteral("A tömörítőkönyvtár nem tölthető be: %1").arg(opened.error);
    return nullptr;
}
