#pragma once

#include <libssh/libssh.h>

#include "platform/FunctionTable.h"

// The libssh functions the SSH channel calls, opened with the first connection (LazyLibrary).
// clang-format off
#define NORVANE_SSH_FUNCTIONS(X)      \
    X(ssh_new)                        \
    X(ssh_free)                       \
    X(ssh_options_set)                \
    X(ssh_connect)                    \
    X(ssh_disconnect)                 \
    X(ssh_is_connected)               \
    X(ssh_get_error)                  \
    X(ssh_get_server_publickey)       \
    X(ssh_key_type)                   \
    X(ssh_key_type_to_char)           \
    X(ssh_get_publickey_hash)         \
    X(ssh_get_fingerprint_hash)       \
    X(ssh_string_free_char)           \
    X(ssh_clean_pubkey_hash)          \
    X(ssh_key_free)                   \
    X(ssh_session_is_known_server)    \
    X(ssh_session_update_known_hosts) \
    X(ssh_pki_import_privkey_file)    \
    X(ssh_userauth_publickey)         \
    X(ssh_userauth_publickey_auto)    \
    X(ssh_userauth_password)          \
    X(ssh_channel_new)                \
    X(ssh_channel_open_session)       \
    X(ssh_channel_request_subsystem)  \
    X(ssh_channel_request_exec)       \
    X(ssh_channel_write)              \
    X(ssh_channel_read_timeout)       \
    X(ssh_channel_is_eof)             \
    X(ssh_channel_is_open)            \
    X(ssh_channel_send_eof)           \
    X(ssh_channel_close)              \
    X(ssh_channel_free)               \
    X(ssh_channel_get_exit_status)
// clang-format on

struct SshLibrary
{
    NORVANE_SSH_FUNCTIONS(NORVANE_FUNCTION_SLOT)

    // The functions, the library opened on the first call from any thread; throws RemoteError
    // when it cannot be opened.
    static const SshLibrary& get();
};
