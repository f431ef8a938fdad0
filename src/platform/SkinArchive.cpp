#include "platform/SkinArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include "platform/ZipLibrary.h"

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
    const ZipLibrary* zip = ZipLibrary::get(&m_error);
    if (!zip)
        return false;
    int err = 0;
    zip_t* z = zip->zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
    if (!z) {
        zip_error_t ze;
        zip->zip_error_init_with_code(&ze, err);
        m_error = QString::fromUtf8(zip->zip_error_strerror(&ze));
        zip->zip_error_fini(&ze);
        return false;
    }
    QMap<QString, QString> sheets;
    const zip_int64_t n = zip->zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip->zip_stat_init(&st);
        if (zip->zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        const QString entry = QString::fromUtf8(st.name);
        if (entry.endsWith(u'/'))
            continue;
        const QString name = entry.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
        if (name.isEmpty() || name.startsWith(u'.'))
            continue;
        const bool sheet = name.endsWith(QLatin1String(".qss"), Qt::CaseInsensitive);
        if (!sheet && !isImageName(name))
            continue;
        if ((st.valid & ZIP_STAT_SIZE) && qint64(st.size) > MaxEntrySize)
            continue;
        zip_file_t* f = zip->zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f)
            continue;
        QByteArray data;
        data.resize(qsizetype(st.size));
        const zip_int64_t got = zip->zip_fread(f, data.data(), zip_uint64_t(data.size()));
        zip->zip_fclose(f);
        if (got != zip_int64_t(data.size()))
            continue;
        if (sheet)
            sheets.insert(name.toLower(), QString::fromUtf8(data));
        else
            m_images.insert(name, data);
    }
    zip->zip_close(z);
    if (sheets.isEmpty()) {
        m_error = QStringLiteral("no style sheet");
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
        if (start >= text.size() || text.at(start) == u')' || isQuote(text.at(start)))
            continue;
        // The shortest name after which a quote, spaces and ")" close the call.
        qsizetype end = -1, close = -1;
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
        at = close - 1;
    }
    out += text.mid(last);
    return out;
}
