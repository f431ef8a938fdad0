// Zip archives as the program opens them (skins, components, updates, dictionaries): any file
// opens or is refused, and of an opened one every entry the unpacking check lets through lands
// inside its folder, and every entry read whole has the size the archive gives for it.
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ZipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.zip"));
    if (!fuzz::writeFile(path, fuzz::bytes(data, size)))
        std::abort();
    ZipReader zip;
    if (!zip.open(path)) {
        FUZZ_CHECK(!zip.error().isEmpty());
        return 0;
    }
    const QDir root(dir.filePath(QStringLiteral("unpacked")));
    for (const ZipReader::Entry& entry : zip.entries()) {
        if (ZipReader::entryProblem(entry.name, entry.symlink).isEmpty()) {
            const QString relative = ZipReader::relativePath(entry.name);
            FUZZ_CHECK(!QDir::isAbsolutePath(relative));
            FUZZ_CHECK(relative != QLatin1String("..") && !relative.startsWith(QLatin1String("../")));
            FUZZ_CHECK(QDir::cleanPath(root.filePath(relative)).startsWith(root.path()));
        }
        if (entry.folder)
            continue;
        bool ok = false;
        const QByteArray bytes = zip.read(entry.name, &ok);
        FUZZ_CHECK(!ok || entry.size > ZipReader::MaxEntrySize || bytes.size() == entry.size || !zip.contains(entry.name));
        FUZZ_CHECK(ok || bytes.isEmpty());
        FUZZ_CHECK(bytes.size() <= ZipReader::MaxEntrySize);
    }
    return 0;
}
