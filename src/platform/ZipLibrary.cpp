/*
 * Opens libzip at run time as a table of function pointers and turns its error codes into
 * Hungarian messages. Callers fetch the table with get() and make their libzip calls through it;
 * errorText() needs that table too, for codes it has no wording for.
 */
#include "platform/ZipLibrary.h"

#include "platform/LazyLibrary.h"

const ZipLibrary* ZipLibrary::get(QString* error)
{
    // A static local is initialised once even when several threads arrive together, and later
    // calls reuse the result, while `error` is served on each call.
    static const auto opened =
        LazyLibrary::openTable<ZipLibrary>(NORVANE_LIBZIP_SONAME, NORVANE_RESOLVE_ALL(ZipLibrary, NORVANE_ZIP_FUNCTIONS));
    return LazyLibrary::tableOf(opened, error, "A tömörítőkönyvtár nem tölthető be: %1");
}

QString ZipLibrary::errorText(zip_error_t* error) const
{
    switch (error->zip_err) {
    case ZIP_ER_NOENT:
        return QStringLiteral("nincs ilyen állomány");
    case ZIP_ER_EXISTS:
        return QStringLiteral("az állomány már létezik");
    case ZIP_ER_OPEN:
        return QStringLiteral("az állomány nem nyitható meg");
    case ZIP_ER_TMPOPEN:
        return QStringLiteral("az ideiglenes állomány nem hozható létre");
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
    case ZIP_ER_EOF:
        return QStringLiteral("olvasási hiba");
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_REMOVE:
        return QStringLiteral("írási hiba");
    case ZIP_ER_NOZIP:
        return QStringLiteral("nem tömörített (zip) állomány");
    case ZIP_ER_CRC:
    case ZIP_ER_INCONS:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("sérült tömörített állomány");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("több kötetre osztott tömörített állomány");
    case ZIP_ER_MEMORY:
        return QStringLiteral("nincs elég memória");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("nem támogatott tömörítési mód");
    // Unsupported encryption, a missing password and a wrong one share a message: in each case the
    // archive is protected.
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("jelszóval védett tömörített állomány");
    case ZIP_ER_RDONLY:
        return QStringLiteral("a tömörített állomány csak olvasható");
    default:
        // Other codes get libzip's own text, which belongs to `error`, so it is copied into the
        // QString.
        return QString::fromUtf8(this->zip_error_strerror(error));
    }
}
