/*
 * Opens giflib on the first request and answers all later ones from that one stored outcome.
 */
#include "platform/GifLibrary.h"

#include "platform/LazyLibrary.h"

const GifLibrary* GifLibrary::get(QString* error)
{
    static const auto opened =
        LazyLibrary::openTable<GifLibrary>(NORVANE_GIF_SONAME, NORVANE_RESOLVE_ALL(GifLibrary, NORVANE_GIF_FUNCTIONS));
    return LazyLibrary::tableOf(opened, error, "A GIF-könyvtár nem tölthető be: %1");
}
