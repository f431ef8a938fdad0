#include "platform/ZipWriter.h"

#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace {
QString errorText(zip_t* z)
{
    return QString::fromUtf8(zip_error_strerror(zip_get_error(z)));
}
} // namespace

namespace ZipWriter {
bool write(const QString& path, const QList<Entry>& entries, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        const QString why = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return fail(why);
    }
    for (const Entry& e : entries) {
        // libzip reads the file only when the archive is written: a missing one is caught here.
        if (!QFileInfo(e.file).isFile() || !QFileInfo(e.file).isReadable()) {
            zip_discard(z);
            return fail(e.file + QStringLiteral(": nem olvasható"));
        }
        zip_source_t* source = zip_source_file(z, QFile::encodeName(e.file).constData(), 0, 0);
        const zip_int64_t index = source ? zip_file_add(z, e.name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0 || (e.stored && zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0) < 0)) {
            const QString why = errorText(z);
            if (source && index < 0)
                zip_source_free(source);
            zip_discard(z);
            return fail(e.file + QStringLiteral(": ") + why);
        }
    }
    if (entries.isEmpty()) {
        zip_discard(z);
        return fail(QStringLiteral("Nincs tömöríthető állomány."));
    }
    if (zip_close(z) < 0) {
        const QString why = errorText(z);
        zip_discard(z);
        return fail(why);
    }
    return true;
}
} // namespace ZipWriter
