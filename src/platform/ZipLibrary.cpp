#include "platform/ZipLibrary.h"

#include "platform/LazyLibrary.h"

const ZipLibrary* ZipLibrary::get(QString* error)
{
    static const auto opened =
        LazyLibrary::openTable<ZipLibrary>(NORVANE_LIBZIP_SONAME, NORVANE_RESOLVE_ALL(ZipLibrary, NORVANE_ZIP_FUNCTIONS));
    return LazyLibrary::tableOf(opened, error, "A tömörítőkönyvtár nem tölthető be: %1");
}
