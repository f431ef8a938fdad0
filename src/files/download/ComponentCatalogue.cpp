/*
 * Builds the request addresses for one server, turns its reply into components and picks local
 * names for the archives. A reply passes through parseComponentRows() into rows of equal width;
 * replyListsComponents() tells whether they hold a list, and componentsOf() makes the records.
 * Nothing here opens a connection, and the disk is touched only to see whether an archive name is
 * taken.
 */
#include "files/download/ComponentCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "core/TextTables.h"
#include "utils/NumberWords.h"
#include "utils/WebAddresses.h"

UpdateServer::UpdateServer(QString base) : m_base(base.trimmed())
{
    // The address methods append straight to the base and rely on this slash. An empty base
    // becomes "/", which isSecure() turns down for want of a host.
    if (!m_base.endsWith(QLatin1Char('/')))
        m_base += QLatin1Char('/');
}

bool UpdateServer::isSecure() const
{
    // This only reports; the address methods build their result without asking it, so the caller
    // has to. QUrl holds the scheme in lower case, so "HTTPS" passes too.
    const QUrl url(m_base);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
}

QString UpdateServer::availabilityUrl() const
{
    return m_base + QStringLiteral("update2.php");
}

QString UpdateServer::queryUrl(const QString& language, const QString& version, int componentId) const
{
    // Percent-encoding keeps a "&" or "=" inside a value from being read as the start of another
    // parameter.
    QString url = m_base + QStringLiteral("update2.php?progid=Norvane&ny=") + QString::fromLatin1(QUrl::toPercentEncoding(language))
        + QStringLiteral("&progver=") + QString::fromLatin1(QUrl::toPercentEncoding(versionParameter(version)));
    if (componentId != 0)
        url += QStringLiteral("&id=") + QString::number(componentId);
    return url;
}

QString UpdateServer::downloadUrl(const QString& serverFile, bool developer) const
{
    return m_base + QStringLiteral("download.php?f=") + QString::fromLatin1(QUrl::toPercentEncoding(serverFile))
        + QStringLiteral("&u=Norvane") + (developer ? QStringLiteral("&d=1") : QStringLiteral("&d=0"));
}

QString UpdateServer::manifestUrl() const
{
    return m_base + QStringLiteral("manifest.txt");
}

QString UpdateServer::signatureUrl() const
{
    return m_base + QStringLiteral("manifest.txt.sig");
}

QString UpdateServer::versionParameter(const QString& version)
{
    QString v = version;
    v.remove(QLatin1Char('.'));
    v.remove(QLatin1Char('b'));
    return v;
}

qint64 Component::size() const
{
    bool ok = false;
    // The dots are thousands marks: "1.234.567" gives 1234567. The text is copied because remove()
    // changes the string in place. Negative numbers give 0 as well, so they cannot lower a total.
    const qint64 n = QString(sizeText).remove(QLatin1Char('.')).trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

QString Component::shownDescription() const
{
    // Only the first "&" splits: "a&b&c" is shown as "b&c".
    const int amp = description.indexOf(QLatin1Char('&'));
    return amp >= 0 ? description.mid(amp + 1) : description;
}

QString Component::details() const
{
    const TextTables& t = nrv::texts();
    const QString text = description.isEmpty() ? t.general(153) : shownDescription();
    return text + QStringLiteral("\n\n") + t.word(6) + QStringLiteral(": \n") + t.word(12) + QStringLiteral(": ") + sizeToText(0, size())
        + QStringLiteral(" | ") + t.word(92) + QStringLiteral(": ") + release;
}

QList<QStringList> parseComponentRows(const QString& reply)
{
    QString text = reply;
    // Line breaks are removed before splitting, so a record may run over several lines.
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    QList<QStringList> rows;
    for (const QString& record : text.split(QStringLiteral("||"))) {
        if (record.trimmed().isEmpty())
            continue;
        QStringList fields = record.split(QLatin1Char('|'));
        // Short records are filled up and long ones cut to six fields: "x|2.1|500" becomes those
        // three and three empty ones.
        while (fields.size() < 6)
            fields.append(QString());
        rows.append(fields.mid(0, 6));
    }
    return rows;
}

QList<Component> componentsOf(const QList<QStringList>& rows)
{
    QList<Component> list;
    // Column 0 is left out. The values follow the order in which Component declares its members,
    // so the two must change together.
    for (const QStringList& r : rows)
        list.append({r.value(1).trimmed(), r.value(2).trimmed(), r.value(3).trimmed(), r.value(4).trimmed(), r.value(5).trimmed()});
    return list;
}

bool replyListsComponents(const QList<QStringList>& rows)
{
    return !rows.isEmpty() && !rows.first().value(1).trimmed().isEmpty();
}

bool isPlainFileName(const QString& name)
{
    // The leading dot rule also covers "." and "..". The backslash and the colon are refused on
    // every platform.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString freeArchiveName(const QString& folder, const QString& serverFile)
{
    if (!isPlainFileName(serverFile))
        return {};
    // Only the last extension goes: "pack.tar.gz" gives "pack.tar0.zip", then "pack.tar1.zip" if
    // that exists. The file itself is not created here.
    const int dot = serverFile.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? serverFile.left(dot) : serverFile;
    const QDir dir(folder);
    for (int d = 0;; ++d) {
        const QString name = stem + QString::number(d) + QStringLiteral(".zip");
        if (!QFileInfo::exists(dir.filePath(name)))
            return name;
    }
}

qint64 totalSize(const QList<Component>& components, const QList<bool>& ticked)
{
    qint64 sum = 0;
    // value(i) is false past the end, so components without a tick entry are not counted.
    for (int i = 0; i < components.size(); ++i)
        if (ticked.value(i))
            sum += components[i].size();
    return sum;
}
