#include "platform/SshLibrary.h"

#include "platform/ByteChannel.h"
#include "platform/LazyLibrary.h"

const SshLibrary& SshLibrary::get()
{
    struct Opened
    {
        SshLibrary functions;
        QString error;
    };
    static const Opened opened = [] {
        Opened o;
        LazyLibrary library(NORVANE_LIBSSH_SONAME);
        if (library.open()) {
#define NORVANE_SSH_RESOLVE(name) library.resolve(o.functions.name, #name);
            NORVANE_SSH_FUNCTIONS(NORVANE_SSH_RESOLVE)
#undef NORVANE_SSH_RESOLVE
        }
        o.error = library.error();
        return o;
    }();
    if (!opened.error.isEmpty())
        throw RemoteError(QStringLiteral("Az SSH-könyvtár nem tölthető be, ezért távoli kapcsolat nem nyitható: %1").arg(opened.error));
    return opened.functions;
}
