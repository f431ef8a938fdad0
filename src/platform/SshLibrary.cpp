/*
 * Opens libssh once and shares its function table.
 */
#include "platform/SshLibrary.h"

#include "platform/ByteChannel.h"
#include "platform/LazyLibrary.h"

const SshLibrary& SshLibrary::get()
{
    // A reported error is stored too, so later calls throw again without a new attempt.
    static const auto opened =
        LazyLibrary::openTable<SshLibrary>(NORVANE_LIBSSH_SONAME, NORVANE_RESOLVE_ALL(SshLibrary, NORVANE_SSH_FUNCTIONS));
    if (!opened.error.isEmpty())
        throw RemoteError(QStringLiteral("Az SSH-könyvtár nem tölthető be, ezért távoli kapcsolat nem nyitható: %1").arg(opened.error));
    return opened.functions;
}
