#include "platform/ZipLibrary.h"

#include "platform/LazyLibrary.h"

const ZipLibrary* ZipLibrary::get(QString* error)
{
    struct Opened
    {
        ZipLibrary functions;
        QString error;
    };
    static const Opened opened = [] {
        Opened o;
        LazyLibrary library(NORVANE_LIBZIP_SONAME);
        if (library.open()) {
#define NORVANE_ZIP_RESOLVE(name) library.resolve(o.functions.name, #name);
            NORVANE_ZIP_FUNCTIONS(NORVANE_ZIP_RESOLVE)
#undef NORVANE_ZIP_RESOLVE
        }
        o.error = library.error();
        return o;
    }();
    if (opened.error.isEmpty())
        return &opened.functions;
    if (error)
        *error = QStringLiteral("A tömörítőkönyvtár nem tölthető be: %1").arg(opened.error);
    return nullptr;
}
