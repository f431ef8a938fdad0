// "mimeapps.list" as the file associations read and edit it: any file gives a default handler
// or none; registering the program for a type makes it that type's default, taking it back
// makes it no more, and every line about other things stays.
#include "FuzzSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/options/FileAssociations.h"

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    static const bool environment = [] {
        qunsetenv("XDG_CURRENT_DESKTOP");
        qputenv("XDG_CONFIG_DIRS", dir.filePath(QStringLiteral("none")).toUtf8());
        qputenv("XDG_DATA_DIRS", dir.filePath(QStringLiteral("none")).toUtf8());
        return true;
    }();
    (void)environment;
    FileAssociations associations;
    associations.setConfigHome(dir.path());
    associations.setDataHome(dir.filePath(QStringLiteral("data")));
    const QByteArray original = fuzz::bytes(data, size);
    if (!fuzz::writeFile(associations.mimeAppsPath(), original))
        std::abort();
    static const QString type = FileAssociations::mimeTypeOf(QStringLiteral("html"));
    (void)associations.defaultHandler(type);
    const QString ours = QFileInfo(associations.desktopFilePath()).fileName();

    if (!associations.registerType(QStringLiteral("html")))
        return 0;
    FUZZ_CHECK(associations.defaultHandler(type) == ours);
    if (!associations.unregisterType(QStringLiteral("html")))
        return 0;
    FUZZ_CHECK(associations.defaultHandler(type) != ours);
    // Lines about anything else stay as they were.
    const QByteArray after = readAll(associations.mimeAppsPath());
    for (const QByteArray& line : original.split('\n')) {
        const QByteArray kept = line.trimmed();
        if (!kept.isEmpty() && !kept.contains(type.toUtf8()) && !kept.startsWith('['))
            FUZZ_CHECK(after.contains(kept));
    }
    return 0;
}
