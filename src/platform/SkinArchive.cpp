/*
 * Turns a zip into one style sheet plus a map of image bytes, all held in memory, then writes the
 * images out and points the sheet at them. read() comes first: it replaces whatever an earlier
 * archive left, and extractTo() works on what it stored. extractTo() writes the files and lets
 * withImagePaths() rewrite the sheet in a single left-to-right pass. An image is known by its bare
 * file name throughout, which is what lets a url() with a folder in it still match.
 */
#include "platform/SkinArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "platform/ZipReader.h"

namespace {

bool isImageName(const QString& name)
{
    static const QStringList exts = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                     QStringLiteral("gif"), QStringLiteral("svg"), QStringLiteral("bmp")};
    return exts.contains(QFileInfo(name).suffix().toLower());
}

} // namespace

bool SkinArchive::read(const QString& zipPath)
{
    m_styleSheet.clear();
    m_images.clear();
    m_error.clear();
    ZipReader zip;
    if (!zip.open(zipPath)) {
        m_error = zip.error();
        return false;
    }
    QMap<QString, QString> sheets;
    for (const ZipReader::Entry& e : zip.entries()) {
        // Folders inside the archive are flattened; an entry the check refuses is left out.
        if (e.folder || !ZipReader::entryProblem(e.name, e.symlink).isEmpty())
            continue;
        // Keeps the part after the last slash, so "img/dark/a.png" becomes "a.png". Images sharing
        // that name in different folders therefore collide, and the later entry replaces the
        // earlier.
        const QString name = ZipReader::relativePath(e.name).section(QLatin1Char('/'), -1);
        if (name.isEmpty() || name.startsWith(u'.'))
            continue;
        const bool sheet = name.endsWith(QLatin1String(".qss"), Qt::CaseInsensitive);
        if ((!sheet && !isImageName(name)) || e.size > MaxEntrySize)
            continue;
        bool ok = false;
        const QByteArray data = zip.read(e.name, &ok);
        if (!ok)
            continue;
        // Sheets are keyed in lower case, so "Skin.QSS" is found as "skin.qss" below. Image names
        // keep their case, because withImagePaths() compares them exactly.
        if (sheet)
            sheets.insert(name.toLower(), QString::fromUtf8(data));
        else
            m_images.insert(name, data);
    }
    if (sheets.isEmpty()) {
        m_error = QStringLiteral("nincs benne stíluslap (.qss)");
        m_images.clear();
        return false;
    }
    // "skin.qss" when present, else the first by name.
    m_styleSheet = sheets.value(QStringLiteral("skin.qss"), sheets.first());
    return true;
}

QString SkinArchive::extractTo(const QString& folder) const
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    for (auto it = m_images.cbegin(); it != m_images.cend(); ++it) {
        QFile f(dir.filePath(it.key()));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(it.value());
    }
    return withImagePaths(m_styleSheet, folder, m_images.keys());
}

QString SkinArchive::withImagePaths(const QString& sheet, const QString& folder, const QStringList& images)
{
    const QDir dir(folder);
    const QStringView text(sheet);
    const auto isQuote = [](QChar c) { return c == u'"' || c == u'\''; };
    // Each "url(<name>)", the name in optional quotes with optional spaces around.
    QString out;
    qsizetype last = 0;
    for (qsizetype at = text.indexOf(u"url("); at >= 0; at = text.indexOf(u"url(", at + 1)) {
        qsizetype start = at + 4;
        while (start < text.size() && text.at(start).isSpace())
            ++start;
        if (start < text.size() && isQuote(text.at(start)))
            ++start;
        // An empty name such as url() is skipped. `last` stays put, so its text is copied
        // unchanged with the next piece.
        if (start >= text.size() || text.at(start) == u')' || isQuote(text.at(start)))
            continue;
        // The shortest name after which a quote, spaces and ")" close the call.
        qsizetype end = -1, close = -1;
        // For url( 'img/a.png' ) the name starts at 6. At e = 15 the quote and the space are
        // stepped over, ")" is found at 17, so end = 15 and close = 18.
        for (qsizetype e = start + 1; e <= text.size() && end < 0; ++e) {
            qsizetype k = e;
            if (k < text.size() && isQuote(text.at(k)))
                ++k;
            while (k < text.size() && text.at(k).isSpace())
                ++k;
            if (k < text.size() && text.at(k) == u')') {
                end = e;
                close = k + 1;
            }
            if (e < text.size() && (text.at(e) == u')' || isQuote(text.at(e))))
                break;
        }
        if (end < 0)
            continue;
        const QStringView path = text.mid(start, end - start);
        const QString name = path.mid(qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1).toString();
        out += text.mid(last, at - last);
        if (images.contains(name))
            out += QStringLiteral("url(\"%1\")").arg(dir.filePath(name));
        else
            out += text.mid(at, close - at);
        last = close;
        // The loop searches on from at + 1, which is the first character after the call just
        // copied.
        at = close - 1;
    }
    out += text.mid(last);
    return out;
}
