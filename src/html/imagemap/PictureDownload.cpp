/*
 * Completes an address the user typed and turns a finished HTTP answer into a picture file with
 * its describing texts. Each refusal returns before ok is set, so error has a meaning only while
 * ok is false.
 */
#include "html/imagemap/PictureDownload.h"

#include <QDir>

#include "html/imagemap/ImageMapCode.h"
#include "platform/HttpRequests.h"
#include "utils/AtomicFile.h"

QString pictureAddress(const QString& typed)
{
    QString url = typed.trimmed();
    if (url.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        url.prepend(QLatin1String("http://"));
    return url;
}

PictureDownload takePicture(const HttpResult& r, const QString& folder)
{
    PictureDownload d;
    if (!r.ok()) {
        d.error = r.errorText.isEmpty() ? QStringLiteral("HTTP %1").arg(r.status) : r.errorText;
        return d;
    }
    d.extension = imageMapCode::extensionForMimeType(r.mimeType);
    if (d.extension.isEmpty()) {
        d.error = QStringLiteral("Type: ") + r.mimeType;
        return d;
    }
    QDir().mkpath(folder);
    // Only the extension varies, so two pictures of the same type get the same path.
    d.path = QDir(folder).filePath(QStringLiteral("imagemap.") + d.extension);
    QString error;
    if (!AtomicFile::write(d.path, r.body, &error)) {
        d.error = error;
        return d;
    }
    d.info = QStringLiteral("Size: %1\nType: %2").arg(r.body.size()).arg(r.mimeType);
    QStringList lines;
    for (const auto& [name, value] : r.headers)
        lines << QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(value);
    d.headers = lines.join(u'\n');
    d.ok = true;
    return d;
}
