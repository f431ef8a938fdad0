/*
 * Picks the form in which clipboard content is to be saved and turns it into a file. The kind
 * string from kindOf() steers save(), which has one branch for each kind; saveToSite() runs the
 * same save() on a working copy and then uploads it. The `error` and path pointers are optional,
 * so each is tested before it is written to.
 */
#include "tools/clipboard/ClipboardSaving.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "core/capabilities/RemoteSites.h"
#include "utils/AtomicFile.h"

namespace clipboardsave {

QString kindOf(const QMimeData* data, QString* firstFile)
{
    if (!data)
        return QString();
    // Only a regular local file counts. Web links and folders are skipped, so a copied link can
    // still be saved as text by the test below. Text is also tested before the picture, so content
    // offering both is saved as text.
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) {
                if (firstFile)
                    *firstFile = url.toLocalFile();
                return QStringLiteral("HDROP");
            }
        }
    }
    if (data->hasText())
        return QStringLiteral("TEXT");
    if (data->hasImage())
        return QStringLiteral("BITMAP");
    return QString();
}

bool save(const QString& kind, const QMimeData* data, const QString& target, QString* error)
{
    if (!data)
        return false;
    if (kind == QLatin1String("HDROP")) {
        QString source;
        // Asked again to get the source path, and because the content may differ from what the
        // kind was decided on; if no local file is left, nothing is written.
        if (kindOf(data, &source) != kind)
            return false;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) {
            if (error)
                *error = in.errorString();
            return false;
        }
        return AtomicFile::write(target, in.readAll(), error);
    }
    if (kind == QLatin1String("TEXT")) {
        const QString text = data->text();
        // The length is given explicitly for the two mark bytes, and each UTF-16 unit takes two
        // more: "ab" makes 2 + 4 = 6 bytes, and empty text just the mark.
        QByteArray bytes("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return AtomicFile::write(target, bytes, error);
    }
    if (kind == QLatin1String("BITMAP")) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        // The extension picks the format: "photo.JPEG" is lowered to "jpeg" and then written as
        // "jpg", while a target without an extension gets PNG data. An extension Qt cannot write
        // makes save() fail.
        QString format = QFileInfo(target).suffix().toLower();
        if (format == QLatin1String("jpeg"))
            format = QStringLiteral("jpg");
        if (image.isNull() || !image.save(target, format.isEmpty() ? "png" : format.toLatin1().constData())) {
            if (error)
                *error = QStringLiteral("A k\u00e9p nem menthet\u0151: ") + target;
            return false;
        }
        return true;
    }
    return false;
}

bool isRemoteFolder(const QString& folder)
{
    // A local path begins with "/", a user name never holds one.
    const qsizetype colon = folder.indexOf(QLatin1Char(':'));
    // "ann@host:www" has "@" at 3 and ":" at 8, so it is remote. "C:\a@b" has its colon first, and
    // "/home/a@b:c" has a slash before the "@", so both are local. An empty user name fails on `at
    // > 0`.
    const qsizetype at = folder.indexOf(QLatin1Char('@'));
    return at > 0 && colon > at && !folder.left(at).contains(QLatin1Char('/'));
}

bool saveToSite(const QString& kind, const QMimeData* data, const QString& remoteName, RemoteSites& sites, QString* localCopy,
                QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString copy = sites.workingCopyOf(remoteName);
    if (copy.isEmpty())
        return fail(QStringLiteral("Hib\u00e1s t\u00e1voli n\u00e9v: ") + remoteName);
    if (!QDir().mkpath(QFileInfo(copy).absolutePath()))
        return fail(QStringLiteral("A mappa nem hozhat\u00f3 l\u00e9tre: ") + QFileInfo(copy).absolutePath());
    if (!save(kind, data, copy, error))
        return false;
    // Handed out before the upload, so the caller can still name the local file when the site
    // refuses it.
    if (localCopy)
        *localCopy = copy;
    // For "ann@host:www/a.txt" the marks are at 3 and 8: the user is "ann" and the host is the 8 -
    // 3 - 1 = 4 characters from 4 on, "host".
    const qsizetype at = remoteName.indexOf(QLatin1Char('@'));
    const qsizetype colon = remoteName.indexOf(QLatin1Char(':'), at + 1);
    if (!sites.uploadWorkingCopy(remoteName.left(at), remoteName.mid(at + 1, colon - at - 1), copy))
        return fail(QStringLiteral("A t\u00e1voli hely nem vette \u00e1t: ") + remoteName);
    return true;
}

} // namespace clipboardsave
