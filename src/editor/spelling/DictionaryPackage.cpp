#include "editor/spelling/DictionaryPackage.h"

#include <QDomDocument>
#include <QDomElement>

#include "editor/spelling/LanguageIds.h"

namespace {

QDomDocument parse(const QByteArray& xml)
{
    QDomDocument doc;
    // Without namespace processing, names keep their prefixes as the files write them
    // ("manifest:full-path", "oor:op").
    if (!doc.setContent(xml, false))
        return QDomDocument();
    return doc;
}

// A tag name without its namespace prefix.
QString localName(const QDomElement& e)
{
    const QString tag = e.tagName();
    const qsizetype colon = tag.indexOf(u':');
    return colon < 0 ? tag : tag.mid(colon + 1);
}

QDomElement child(const QDomElement& parent, const QString& name)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (localName(e) == name)
            return e;
    }
    return QDomElement();
}

// Every element below `root` in document order (depth first), `root` included.
void collect(const QDomElement& root, QList<QDomElement>& out)
{
    out.append(root);
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        collect(e, out);
}

bool isDescendant(const QDomElement& e, const QDomElement& ancestor)
{
    for (QDomNode n = e.parentNode(); !n.isNull(); n = n.parentNode()) {
        if (n == ancestor)
            return true;
    }
    return false;
}

} // namespace

namespace DictionaryPackage {

PackageDescription readDescription(const QByteArray& xml)
{
    PackageDescription d;
    const QDomElement root = parse(xml).documentElement();
    if (root.isNull())
        return d;
    d.version = child(root, QStringLiteral("version")).attribute(QStringLiteral("value"));
    d.identifier = child(root, QStringLiteral("identifier")).attribute(QStringLiteral("value"));
    bool first = true;
    const QDomElement display = child(root, QStringLiteral("display-name"));
    for (QDomElement e = display.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (localName(e) != QLatin1String("name"))
            continue;
        if (first || e.attribute(QStringLiteral("lang")) != QLatin1String("en"))
            d.displayName = e.text();
        first = false;
    }
    d.publisher = child(child(root, QStringLiteral("publisher")), QStringLiteral("name")).text();
    return d;
}

QString readManifest(const QByteArray& xml)
{
    const QDomElement root = parse(xml).documentElement();
    if (root.isNull())
        return QString();
    QList<QDomElement> all;
    collect(root, all);
    for (const QDomElement& e : std::as_const(all)) {
        const QString path = e.attribute(QStringLiteral("manifest:full-path"));
        if (!path.isEmpty())
            return QString(path).replace(u'/', u'\\');
    }
    return QString();
}

QString packagePath(const QString& location)
{
    QString path = location;
    path.replace(u'/', u'\\');
    path.remove(QStringLiteral("%origin%\\"), Qt::CaseInsensitive);
    return path;
}

QList<PackageEntry> readConfiguration(const QByteArray& xml)
{
    QList<PackageEntry> entries;
    const QDomElement root = parse(xml).documentElement();
    if (root.isNull())
        return entries;
    QList<QDomElement> all;
    collect(root, all);
    int languageId = 0; // carries over from one fuse node to the next
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QDomElement& node = all.at(i);
        if (node.attribute(QStringLiteral("oor:op")).toLower() != QLatin1String("fuse"))
            continue;
        PackageEntry::Kind kind = PackageEntry::None;
        QString location;
        qsizetype last = -1;
        for (qsizetype j = i + 1; j < all.size() && isDescendant(all.at(j), node); ++j) {
            const QDomElement& value = all.at(j);
            if (localName(value) != QLatin1String("value"))
                continue;
            last = j;
            const QString prop = value.parentNode().toElement().attribute(QStringLiteral("oor:name")).toLower();
            const QString text = value.text();
            if (prop == QLatin1String("locations")) {
                location = text;
            } else if (prop == QLatin1String("locales")) {
                languageId = LanguageIds::fromLocale(text);
            } else if (prop == QLatin1String("format")) {
                const QString format = text.toUpper();
                if (format == QLatin1String("DICT_SPELL"))
                    kind = PackageEntry::Spell;
                else if (format == QLatin1String("DICT_HYPH"))
                    kind = PackageEntry::Hyphen;
                else if (format == QLatin1String("DICT_THES"))
                    kind = PackageEntry::Thesaurus;
            }
        }
        if (last < 0)
            continue; // a fuse node without values is passed over
        // The walk goes on after the node's last value.
        i = last;
        if (location.isEmpty())
            continue;
        PackageEntry entry;
        entry.kind = kind;
        entry.languageId = languageId;
        if (kind == PackageEntry::Spell) {
            const QString trimmed = location.trimmed();
            qsizetype blank = 0;
            while (blank < trimmed.size() && !trimmed.at(blank).isSpace())
                ++blank;
            if (blank == trimmed.size())
                continue; // an affix file without a word list can never load
            entry.affixPath = packagePath(trimmed.left(blank).trimmed());
            entry.dicPath = packagePath(trimmed.mid(blank + 1).trimmed().left(255));
        } else if (kind == PackageEntry::Hyphen) {
            entry.dicPath = packagePath(location.trimmed());
        } else {
            continue;
        }
        entries.append(entry);
    }
    return entries;
}

} // namespace DictionaryPackage
