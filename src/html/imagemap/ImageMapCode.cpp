/*
 * Turns the areas of an image map and its picture fields into HTML and reads them back from
 * selected code. Writing fills placeholders by plain text replacement: each area goes through the
 * area template, and the joined result goes into the map template. Reading collects the start tags
 * with regular expressions, takes the picture fields from the tags of the whole selection and the
 * areas from the first map element. The functions keep no state between calls apart from constant
 * expressions and a lookup table.
 */
#include "html/imagemap/ImageMapCode.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

#include "html/panels/TagPanelRoutines.h"

namespace imageMapCode {

// The search goes on behind the match in the source text, so inserted text is not searched again
// and a replacement may contain the searched text. With "ab" to "-", "xAbxab" gives "x-" up to
// position 3, then "x-" up to 6, together "x-x-".
QString replaceAllText(const QString& text, const QString& what, const QString& with)
{
    // An empty search text would match at the same position again and again, and the loop would
    // not end.
    if (what.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive); at >= 0; at = text.indexOf(what, from, Qt::CaseInsensitive)) {
        out += QStringView(text).mid(from, at - from);
        out += with;
        from = at + what.size();
    }
    out += QStringView(text).mid(from);
    return out;
}

QString areaCode(const ImageMapArea& area, const QString& areaTemplate)
{
    QString code = replaceAllText(areaTemplate, QStringLiteral("$ImageMap_COORDS$"), imageMapCoordsText(area));
    code = replaceAllText(code, QStringLiteral("$ImageMap_SHAPE$"), area.kindName());
    code = replaceAllText(code, QStringLiteral("$ImageMap_HREF$"), area.href);
    code = replaceAllText(code, QStringLiteral("$ImageMap_TARGET$"), area.target);
    return replaceAllText(code, QStringLiteral("$ImageMap_TITLE$"), area.title);
}

QString mapCode(const QList<ImageMapArea>& areas, const Picture& picture, const QString& mapTemplate, const QString& areaTemplate)
{
    // Without areas there is no map to write, so even a filled-in picture gives no code.
    if (areas.isEmpty())
        return {};
    QStringList lines;
    for (const ImageMapArea& a : areas)
        lines << areaCode(a, areaTemplate);
    // The area lines go in first, so picture placeholders standing in the area template are filled
    // by the steps below as well.
    QString code = replaceAllText(mapTemplate, QStringLiteral("$ImageMap_AREAS$"), lines.join(QLatin1String("\r\n")));
    // The spelling of the placeholders varies between "ImageMap" and "Imagemap"; that makes no
    // difference, as the search ignores case.
    code = replaceAllText(code, QStringLiteral("$Imagemap_IMGTITLE$"), picture.title);
    code = replaceAllText(code, QStringLiteral("$ImageMap_ID$"), picture.name);
    code = replaceAllText(code, QStringLiteral("$Imagemap_WIDTH$"), picture.width);
    code = replaceAllText(code, QStringLiteral("$Imagemap_HEIGHT$"), picture.height);
    return replaceAllText(code, QStringLiteral("$Imagemap_SRC$"), picture.src);
}

namespace {
struct Tag
{
    QString name; // lower case
    QHash<QString, QString> attributes;
};

// The start tags of `code` in order, with their attributes (names in lower case, quotes taken off).
QList<Tag> startTags(const QString& code)
{
    // A letter must follow "<", so end tags and comment openers do not match. Quoted values are
    // stepped over whole, which keeps the ">" in alt="a > b" from ending the tag.
    static const QRegularExpression tagRe(QStringLiteral(R"(<([A-Za-z][\w:-]*)((?:[^>"']|"[^"]*"|'[^']*')*)>)"));
    // The value part is optional: an attribute without "=" is kept with an empty value.
    static const QRegularExpression attrRe(QStringLiteral(R"(([^\s=/"'>]+)(?:\s*=\s*("[^"]*"|'[^']*'|[^\s>]+))?)"));
    QList<Tag> tags;
    for (auto it = tagRe.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        Tag tag{m.captured(1).toLower(), {}};
        for (auto a = attrRe.globalMatch(m.captured(2)); a.hasNext();) {
            const auto am = a.next();
            QString value = am.captured(2);
            // Quotes come off only as a pair of the same kind at both ends; an unquoted value
            // stays as written.
            if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            const QString key = am.captured(1).toLower();
            // If an attribute is repeated, the first one counts, as in HTML itself.
            if (!tag.attributes.contains(key))
                tag.attributes.insert(key, value);
        }
        tags << tag;
    }
    return tags;
}

// The attribute of the first tag of that name that has it.
std::optional<QString> firstAttribute(const QList<Tag>& tags, const QString& tag, const QString& attribute)
{
    for (const Tag& t : tags)
        if (t.name == tag && t.attributes.contains(attribute))
            return t.attributes.value(attribute);
    // No value means that the attribute is missing, which differs from one present but empty:
    // usemap="" still passes the test in readSelection.
    return std::nullopt;
}
} // namespace

ReadMap readSelection(const QString& code)
{
    ReadMap read;
    const QList<Tag> tags = startTags(code);
    const QString img = QStringLiteral("img");
    // Without a usemap attribute the picture fields stay empty, but a map element in the code is
    // still read.
    if (firstAttribute(tags, img, QStringLiteral("usemap"))) {
        read.picture.src = firstAttribute(tags, img, QStringLiteral("src")).value_or(QString());
        read.picture.name = firstAttribute(tags, QStringLiteral("map"), QStringLiteral("name")).value_or(QString());
        read.picture.width = firstAttribute(tags, img, QStringLiteral("width")).value_or(QString());
        read.picture.height = firstAttribute(tags, img, QStringLiteral("height")).value_or(QString());
        read.picture.title = firstAttribute(tags, img, QStringLiteral("title")).value_or(QString());
        if (read.picture.title.isEmpty())
            read.picture.title = firstAttribute(tags, img, QStringLiteral("alt")).value_or(QString());
    }
    // The dot has to match line breaks, as a map usually spans several lines. Inverted greediness
    // makes ".*" stop at the first end tag; otherwise two maps in the selection would be taken as
    // one.
    static const QRegularExpression mapRe(QStringLiteral(R"(<map\b.*</map\s*>)"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption
                                              | QRegularExpression::InvertedGreedinessOption);
    const auto map = mapRe.match(code);
    if (!map.hasMatch())
        return read;
    // Set before the areas are looked at, so a map without a usable area still counts as a map.
    read.hasMap = true;
    for (const Tag& t : startTags(map.captured())) {
        if (t.name != QLatin1String("area"))
            continue;
        ReadArea area;
        area.coords = t.attributes.value(QStringLiteral("coords"));
        // A missing shape arrives as an empty name and is refused like an unknown one. The
        // coordinates are only tested for being present and stay text here.
        if (area.coords.isEmpty() || !ImageMapArea::shapeOfName(t.attributes.value(QStringLiteral("shape")), &area.shape))
            continue;
        area.href = t.attributes.value(QStringLiteral("href"));
        area.target = t.attributes.value(QStringLiteral("target"));
        area.title = t.attributes.value(QStringLiteral("title"));
        if (area.title.isEmpty())
            area.title = t.attributes.value(QStringLiteral("alt"));
        read.areas << area;
    }
    return read;
}

QString extensionForMimeType(const QString& mimeType)
{
    static const QHash<QString, QString> known{
        {QStringLiteral("image/png"), QStringLiteral("png")},     {QStringLiteral("image/jpeg"), QStringLiteral("jpeg")},
        {QStringLiteral("image/gif"), QStringLiteral("gif")},     {QStringLiteral("image/webp"), QStringLiteral("webp")},
        {QStringLiteral("image/svg+xml"), QStringLiteral("svg")}, {QStringLiteral("image/bmp"), QStringLiteral("bmp")},
    };
    // Parameters behind the semicolon, spaces and case are dropped first: "Image/PNG; q=1" becomes
    // "image/png" and gives "png".
    return known.value(mimeType.section(u';', 0, 0).trimmed().toLower());
}

} // namespace imageMapCode
