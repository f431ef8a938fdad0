#pragma once

#include <QString>
#include <gif_lib.h>

#include "platform/FunctionTable.h"

// The giflib functions of the image-conversion window's GIF writer, opened with the first GIF
// (LazyLibrary).
// clang-format off
#define NORVANE_GIF_FUNCTIONS(X) \
    X(EGifOpenFileName)          \
    X(EGifPutScreenDesc)         \
    X(EGifPutImageDesc)          \
    X(EGifPutLine)               \
    X(EGifCloseFile)             \
    X(GifMakeMapObject)          \
    X(GifFreeMapObject)          \
    X(GifErrorString)
// clang-format on

struct GifLibrary
{
    NORVANE_GIF_FUNCTIONS(NORVANE_FUNCTION_SLOT)

    // The functions, the library opened on the first call from any thread; null, with `error`
    // set to a sentence for the user, when it cannot be opened.
    static const GifLibrary* get(QString* error);
};
