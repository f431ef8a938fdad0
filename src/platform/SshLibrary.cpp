#include "platform/SshLibrary.h"

#include "platform/ByteChannel.h"
#include "platform/LazyLibrary.h"

const SshLibrary& SshLibrary::get()
{
    static const auto opened = LazyLibrary::openTable<SshLibrary>(NORVANE_LIBSSH_SONAME, [](LazyLibrary& library, SshLibrary& table) {
#define NORVANE_SSH_RESOLVE(name) library.resolve(table.name, #name);
        NORVANE_SSH_FUNCTIONS(NORVANE_SSH_RESOLVE)
#undef NORVANE_SSH_RESOLVE
    });
    if (!opened.error.isEmpty())
        throw RemoteError(QStringLiteral("Az SSH-könyvtár nem tölthető be, ezért távoli kapcsolat nem nyitható: %1").arg(opened.error));
    return opened.functions;
}
