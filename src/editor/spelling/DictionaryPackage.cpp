#include "editor/spelling/DictionaryPackage.h"

#include <QXmlStreamReader>
#include <memory>
#include <vector>

#include "editor/spelling/LanguageIds.h"

namespace {

// The few XML files of a package are read into a small tree of their elements: the stream reader
// is in the core library, so the program needs no XML library of its own at start.
struct Element
{
    QString tag; // as written, with its prefix ("manifest:file-entry")
    QXmlStreamAttributes attributes;
    QString text; // the text of the element and of every element below it, in order
    Element* parent = nullptr;
    std::vector<std::unique_ptr<Element>> children;

    // Attributes are matched by their written names too ("oor:op").
    QString attribute(QLatin1StringView name) const
    {
        for (const QXmlStreamAttribute& a : attributes) {
            if (a.qualifiedName() == name)
                return a.value().toString();
        }
        return QString();
    }
};

// The root element, or null for a file that is not well-formed XML.
std::unique_ptr<Element> parse(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    // Without namespace processing, names keep their prefixes as the files write them.
    reader.setNamespaceProcessing(false);
    std::unique_ptr<Element> root;
    Element* open = nullptr;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto e = std::make_unique<Element>();
            e->tag = reader.qualifiedName().toString();
            e->attributes = reader.attributes();
            e->parent = open;
            Element* made = e.get();
            if (open)
                open->children.push_back(std::move(e));
            else
                root = std::move(e);
            open = made;
            break;
        }
        case QXmlStreamReader::EndElement:
            open = open ? open->parent : nullptr;
            break;
        case QXmlStreamReader::Characters:
            // Text of blanks alone (between elements) counts for nothing, as in a parsed document.
            if (reader.isWhitespace())
                break;
            for (Element* e = open; e; e = e->parent)
                e->text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return nullptr;
    return root;
}

// A tag name without its namespace prefix.
QStringView localName(const Element& e)
{
    const qsizetype colon = e.tag.indexOf(u':');
    return colon < 0 ? QStringView(e.tag) : QStringView(e.tag).mid(colon + 1);
}

const Element* child(const Element* parent, QLatin1StringView name)
{
    if (!parent)
        return nullptr;
    for (const auto& e : parent->children) {
        if (localName(*e) == name)
            return e.get();
    }
    return nullptr;
}

QString attributeOf(const Element* e, QLatin1StringView name)
{
    return e ? e->attribute(name) : QString();
}

// Every element below `root` in document order (depth first), `root` included.
void collect(const Element* root, QList<const Element*>& out)
{
    out.append(root);
    for (const auto& e : root->children)
        collect(e.get(), out);
}

bool isDescendant(const Element* e, const Element* ancestor)
{
    for (const Element* p = e->parent; p; p = p->parent) {
        if (p == ancestor)
            return true;
    }
    return false;
}

} // namespace

namespace DictionaryPackage {

PackageDescription readDescription(const QByteArray& xml)
{
    PackageDescription d;
    const std::unique_ptr<Element> root = parse(xml);
    if (!root)
        return d;
    d.version = attributeOf(child(root.get(), QLatin1StringView("version")), QLatin1StringView("value"));
    d.identifier = attributeOf(child(root.get(), QLatin1StringView("identifier")), QLatin1StringView("value"));
    bool first = true;
    if (const Element* display = child(root.get(), QLatin1StringView("display-name"))) {
        for (const auto& e : display->children) {
            if (localName(*e) != QLatin1StringView("name"))
                continue;
            if (first || e->attribute(QLatin1StringView("lang")) != QLatin1StringView("en"))
                d.displayName = e->text;
            first = false;
        }
    }
    if (const Element* name = child(child(root.get(), QLatin1StringView("publisher")), QLatin1StringView("name")))
        d.publisher = name->text;
    return d;
}

QString readManifest(const QByteArray& xml)
{
    const std::unique_ptr<Element> root = parse(xml);
    if (!root)
        return QString();
    QList<const Element*> all;
    collect(root.get(), all);
    for (const Element* e : std::as_const(all)) {
        const QString path = e->attribute(QLatin1StringView("manifest:full-path"));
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
    const std::unique_ptr<Element> root = parse(xml);
    if (!root)
        return entries;
    QList<const Element*> all;
    collect(root.get(), all);
    int languageId = 0; // carries over from one fuse node to the next
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Element* node = all.at(i);
        if (node->attribute(QLatin1StringView("oor:op")).toLower() != QLatin1String("fuse"))
            continue;
        PackageEntry::Kind kind = PackageEntry::None;
        QString location;
        qsizetype last = -1;
        for (qsizetype j = i + 1; j < all.size() && isDescendant(all.at(j), node); ++j) {
            const Element* value = all.at(j);
            if (localName(*value) != QLatin1StringView("value"))
                continue;
            last = j;
            const QString prop = attributeOf(value->parent, QLatin1StringView("oor:name")).toLower();
            const QString text = value->text;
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
