#pragma once

#include <QString>
#include <zip.h>

#include "platform/FunctionTable.h"

// The libzip functions of the archive readers and writer, opened with the first archive
// (LazyLibrary).
// clang-format off
#define NORVANE_ZIP_FUNCTIONS(X)        \
    X(zip_open)                         \
    X(zip_close)                        \
    X(zip_discard)                      \
    X(zip_error_init_with_code)         \
    X(zip_error_strerror)               \
    X(zip_error_fini)                   \
    X(zip_get_error)                    \
    X(zip_name_locate)                  \
    X(zip_get_num_entries)              \
    X(zip_stat_init)                    \
    X(zip_stat_index)                   \
    X(zip_file_get_external_attributes) \
    X(zip_fopen_index)                  \
    X(zip_fread)                        \
    X(zip_fclose)                       \
    X(zip_source_file)                  \
    X(zip_source_free)                  \
    X(zip_file_add)                     \
    X(zip_set_file_compression)
// clang-format on

struct ZipLibrary
{
    NORVANE_ZIP_FUNCTIONS(NORVANE_FUNCTION_SLOT)

    // The functions, the library opened on the first call from any thread; null, with `error`
    // set to a sentence for the user, when it cannot be opened.
    static const ZipLibrary* get(QString* error);

    // What went wrong, in the user's words: libzip's own texts are English.
    QString errorText(zip_error_t* error) const;
};
