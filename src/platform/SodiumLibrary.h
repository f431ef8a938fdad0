#pragma once

#include <QString>
#include <sodium.h>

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
#define NORVANE_SODIUM_SLOT(name) decltype(&::name) name = nullptr;
    NORVANE_SODIUM_FUNCTIONS(NORVANE_SODIUM_SLOT)
#undef NORVANE_SODIUM_SLOT

    // The functions, the library opened and started (sodium_init) on the first call from any
    // thread; null, with `error` set to a sentence for the user, when it cannot be.
    static const SodiumLibrary* get(QString* error = nullptr);
};
