#pragma once

#include <QString>
#include <sodium.h>

#include "platform/FunctionTable.h"

// The libsodium functions of the passphrase cipher and the signatures, opened with the first
// sealed document or signature check (LazyLibrary).
// clang-format off
#define NORVANE_SODIUM_FUNCTIONS(X)                    \
    X(sodium_init)                                     \
    X(sodium_memzero)                                  \
    X(crypto_pwhash)                                   \
    X(crypto_aead_xchacha20poly1305_ietf_encrypt)      \
    X(crypto_aead_xchacha20poly1305_ietf_decrypt)      \
    X(crypto_sign_keypair)                             \
    X(crypto_sign_detached)                            \
    X(crypto_sign_verify_detached)
// clang-format on

struct SodiumLibrary
{
    NORVANE_SODIUM_FUNCTIONS(NORVANE_FUNCTION_SLOT)

    // The functions, the library opened and started (sodium_init) on the first call from any
    // thread; null, with `error` set to a sentence for the user, when it cannot be.
    static const SodiumLibrary* get(QString* error = nullptr);
};
