/*
 * Builds the archive in one pass: each file is checked, wrapped as a libzip source and added under
 * its archive name, and zip_close() then reads the files and writes the result. Once the archive
 * is open, every failure discards the handle, which drops all pending changes.
 */
#include "platform/ZipWriter.h"

#include <QFile>
#include <QFileInfo>
#include "platform/ZipLibrary.h"

namespace {
QString errorText(const ZipLibrary* zip, zip_t* z)
{
    return zip->errorText(zip->zip_get_error(z));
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
    QString why;
    const ZipLibrary* zip = ZipLibrary::get(&why);
    if (!zip)
        return fail(why);
    int code = 0;
    zip_t* z = zip->zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        zip_error_t ze;
        zip->zip_error_init_with_code(&ze, code);
        why = zip->errorText(&ze);
        zip->zip_error_fini(&ze);
        return fail(why);
    }
    for (const Entry& e : entries) {
        // libzip reads the file only when the archive is written: a missing one is caught here.
        if (!QFileInfo(e.file).isFile() || !QFileInfo(e.file).isReadable()) {
            zip->zip_discard(z);
            return fail(e.file + QStringLiteral(": nem olvasható"));
        }
        zip_source_t* source = zip->zip_source_file(z, QFile::encodeName(e.file).constData(), 0, 0);
        // A repeated name replaces the earlier entry; a null source counts as a failed add.
        const zip_int64_t index =
            source ? zip->zip_file_add(z, e.name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0 || (e.stored && zip->zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0) < 0)) {
            // Taken before the discard, which frees z and its error.
            why = errorText(zip, z);
            // A successful add hands the source to the archive, so only a failed one leaves it to
            // free here.
            if (source && index < 0)
                zip->zip_source_free(source);
            zip->zip_discard(z);
            return fail(e.file + QStringLiteral(": ") + why);
        }
    }
    // Closing an archive without entries would remove the file at `path`.
    if (entries.isEmpty()) {
        zip->zip_discard(z);
        return fail(QStringLiteral("Nincs tömöríthető állomány."));
    }
    // A failed close leaves the handle open.
    if (zip->zip_close(z) < 0) {
        why = errorText(zip, z);
        zip->zip_discard(z);
        return fail(why);
    }
    return true;
}
} // namespace ZipWriter
