// The known-hosts reader: any file gives keys of the form "<type> SHA256:<base64>", one per line
// that names the server; CR LF line ends read as LF ones; a line naming the server added at the
// end adds its key, last. The input: a byte for the port, then the file.
#include "FuzzSupport.h"

#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include "files/remote/KnownHostsFile.h"

namespace {
QStringList keysOf(const QByteArray& file, int port)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("known_hosts"));
    if (!fuzz::writeFile(path, file))
        std::abort();
    return KnownHostsFile::keysOf(path, QStringLiteral("host.example"), port);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int port = data[0] % 2 ? 22 : 2222;
    const QByteArray file = fuzz::bytes(data + 1, size - 1);
    const QStringList keys = keysOf(file, port);
    static const QRegularExpression form(QStringLiteral("^\\S+ SHA256:[A-Za-z0-9+/]*$"));
    for (const QString& key : keys)
        FUZZ_CHECK(form.match(key).hasMatch());
    if (!file.contains('\r')) {
        QByteArray crlf = file;
        crlf.replace('\n', "\r\n");
        FUZZ_CHECK(keysOf(crlf, port) == keys);
    }
    const QByteArray server = port == 22 ? "host.example" : "[host.example]:2222";
    QByteArray more = file;
    if (!more.isEmpty() && !more.endsWith('\n'))
        more += '\n';
    more += "other," + server + " ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIEq8\n";
    const QStringList after = keysOf(more, port);
    FUZZ_CHECK(after.size() >= 1 && after.last().startsWith(QStringLiteral("ssh-ed25519 SHA256:")));
    return 0;
}
