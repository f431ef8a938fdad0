/*
 * Decides from the text before the caret what a completion list offers. It looks back for the
 * nearest block character; an opening one means a tag, whose description block then yields either
 * the values of the attribute just typed or the attributes not yet written. When there is no tag,
 * no tag name or no reference, the user's words and the keywords are listed instead. The
 * tagContext field carries this decision through the function and on to the caller.
 */
#include "editor/completion/TagListBuilder.h"

#include <algorithm>

namespace TagListBuilder {

namespace {

bool isBlank(QChar c)
{
    return c.isSpace();
}

// The attribute line of `name`: "=NAME" exactly, then its end, a blank or " = ".
bool isAttributeLine(const QString& line, const QString& name)
{
    // The line is put in capitals but the name is not, so callers pass the name in capitals. For
    // HREF, a line "=HREFLANG" is refused by the check of the character after the name.
    const QString head = QLatin1Char('=') + name;
    if (!line.toUpper().startsWith(head))
        return false;
    return line.size() == head.size() || isBlank(line.at(head.size())) || line.at(head.size()) == QLatin1Char(':');
}

void valueList(const QStringList& block, const QString& attribute, QChar separator, TagList& out)
{
    // Starts at 1 because the first line of a block describes the tag itself.
    for (int i = 1; i < block.size(); ++i) {
        const QString& line = block.at(i);
        if (!isAttributeLine(line, attribute))
            continue;
        // An attribute without listed values leaves the list empty.
        if (!line.contains(QStringLiteral(" = ")))
            return;
        // A description is the non-empty line right after the attribute, unless that line begins
        // another attribute.
        if (i + 1 < block.size() && !block.at(i + 1).isEmpty() && !block.at(i + 1).startsWith(QLatin1Char('=')))
            out.title = block.at(i + 1);
        out.width = 250;
        QString rest = line.mid(1 + attribute.size());
        // From "=ALIGN = left|right" the rest is " = left|right"; stripping leaves "left|right",
        // and the first entry shows "left" and inserts "align=left". At least one character is
        // left standing.
        while (rest.size() >= 2 && (rest.at(0) == QLatin1Char(' ') || rest.at(0) == QLatin1Char('=')))
            rest.remove(0, 1);
        const QString lowerName = attribute.toLower();
        for (const QString& v : rest.split(QLatin1Char('|'))) {
            const QString value = v.trimmed();
            if (value.isEmpty())
                continue;
            out.entries.add(value, lowerName + separator + value.toLower());
        }
        return;
    }
}

void attributeList(const QStringList& block, const QStringList& written, QChar separator, const QString& titleHint, TagList& out)
{
    out.tag = 1;
    QString base = block.first().trimmed();
    if (base.startsWith(QLatin1Char('<')))
        base.remove(0, 1);
    if (base.endsWith(QLatin1Char('-')))
        base.chop(1);
    struct Attribute
    {
        QString insert, shown;
    };
    QList<Attribute> attributes;
    for (int i = 1; i < block.size(); ++i) {
        QString line = block.at(i);
        if (!line.startsWith(QLatin1Char('=')))
            continue;
        QString suffix;
        // An attribute with listed values is marked with two dots after its name; the values
        // themselves are cut off.
        if (const qsizetype eq = line.indexOf(QStringLiteral(" = ")); eq >= 0) {
            line.truncate(eq);
            suffix = QStringLiteral(" ..");
        }
        QString description;
        if (i + 1 < block.size() && !block.at(i + 1).isEmpty() && !block.at(i + 1).startsWith(QLatin1Char('=')))
            description = block.at(i + 1).trimmed();
        const QString name = line.mid(1).trimmed();
        // Names are compared in capitals, the form writtenAttributes returns, so what the tag
        // already has is not offered again.
        if (name.isEmpty() || written.contains(name.toUpper()))
            continue;
        // Keeps the longest name by character count, with one wide letter added as room before the
        // second column.
        if (name.size() + suffix.size() + 1 > out.columnSample.size())
            out.columnSample = name + suffix + QLatin1Char('W');
        attributes.append({name.toLower() + separator,
                           QStringLiteral("\\style{+B}") + name + suffix + QStringLiteral("\\style{-B} \\column{} ") + description});
    }
    // Ordered by the inserted text; equal names keep the order of the reference.
    std::stable_sort(attributes.begin(), attributes.end(), [](const Attribute& a, const Attribute& b) { return a.insert < b.insert; });
    for (const Attribute& a : attributes)
        out.entries.add(a.shown, a.insert);
    out.width = 350;
    out.title = base + QLatin1Char('|') + titleHint;
    if (out.entries.size() > 0)
        out.info = out.title;
}

void outsideTag(const TagListRequest& r, TagList& out)
{
    out.title.clear();
    if (r.showUserWords)
        for (const QString& w : r.userWords)
            if (!w.isEmpty() && !out.entries.insert.contains(w))
                out.entries.add(w + QStringLiteral(" \\column{}[Dynamic]"), w);
    if (r.showKeywords && r.hasKeywords) {
        out.keywordTip = true;
        // An empty entry parts the keywords from the user's words, and is needed only when there
        // are such words.
        if (out.entries.size() > 0)
            out.entries.add(QString(), QString());
        // The three lists are read by the same index, so they must grow by the same number of
        // items.
        out.entries.shown += r.keywords.shown;
        out.entries.insert += r.keywords.insert;
        out.entries.format += r.keywords.format;
        out.columnSample = r.widestKeyword;
    }
}

} // namespace

// Works on its own copy, which it eats up to each separator in turn. In <a href="x" class="y" the
// first one yields HREF and the second CLASS. Blanks before a separator are skipped, and a quote
// ends a name as a blank does, so "x"class= also gives CLASS.
QStringList writtenAttributes(QString text, QChar separator)
{
    QStringList out;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator)) {
        qsizetype p = at - 1;
        while (p >= 0 && (isBlank(text.at(p)) || text.at(p) == separator))
            --p;
        const qsizetype end = p;
        while (p >= 0 && !isBlank(text.at(p)) && text.at(p) != QLatin1Char('"') && text.at(p) != QLatin1Char('\''))
            --p;
        const QString word = text.mid(p + 1, end - p).trimmed().toUpper();
        if (!word.isEmpty())
            out.append(word);
        text.remove(0, at + 1);
    }
    return out;
}

TagList build(const TagListRequest& r, TagDescriptions& reference, const std::function<void()>& loadReference)
{
    TagList out;
    QChar begin = r.blockBegin, end = r.blockEnd, sep = r.separator;
    // The tag the caret stands in: the nearest block character before the one that opened the list.
    qsizetype found = -1;
    // Starts two from the end, since the last character is the one that opened the list and must
    // not be found itself.
    for (qsizetype i = r.before.size() - 2; i >= 0; --i)
        if (r.before.at(i) == begin || r.before.at(i) == end) {
            found = i;
            break;
        }
    // An opening character followed by a slash begins a closing tag, which has no attributes to
    // offer.
    const bool inTag =
        found >= 0 && r.before.at(found) == begin && !(found + 1 < r.before.size() && r.before.at(found + 1) == QLatin1Char('/'));
    if (inTag) {
        out.tagContext = true;
        const QString tagText = r.before.mid(found, r.before.size() - 1 - found);
        // In braces the separator is a colon, whatever the request gave.
        if (r.before.at(found) == QLatin1Char('{')) {
            begin = QLatin1Char('{');
            end = QLatin1Char('}');
            sep = QLatin1Char(':');
        }
        QString key;
        // Only tags in angle brackets get a key: "<a href" gives "<A". With another opening
        // character the key stays empty, the reference is not asked, and no entries come from it.
        if (begin == QLatin1Char('<')) {
            qsizetype e = found + 1;
            while (e < r.before.size() && !isBlank(r.before.at(e)) && r.before.at(e) != QLatin1Char('>'))
                ++e;
            const QString name = r.before.mid(found + 1, e - found - 1);
            if (name.isEmpty())
                out.tagContext = false;
            key = QLatin1Char('<') + name.toUpper();
        }
        if (out.tagContext) {
            QString attribute;
            // Typed text ending in the separator asks for values. In "<a href=" the walk back from
            // the separator stops at the blank, which leaves HREF.
            if (!r.input.isEmpty() && r.input.endsWith(sep)) {
                const QString line = r.lineToCaret + QLatin1Char(' ');
                const qsizetype last = line.lastIndexOf(sep);
                qsizetype p = last - 1;
                while (p >= 0 && !isBlank(line.at(p)) && line.at(p) != begin)
                    --p;
                attribute = line.mid(p + 1, last - p - 1).trimmed().toUpper();
            }
            const QStringList written = attribute.isEmpty() ? writtenAttributes(tagText, sep) : QStringList();
            // Loaded on first need; if it is still empty afterwards, the list falls back to words
            // and keywords.
            if (reference.isEmpty() && loadReference)
                loadReference();
            if (reference.isEmpty()) {
                out.tagContext = false;
            } else {
                const QStringList block = key.isEmpty() ? QStringList() : reference.block(key, begin);
                // A block of one line has no attributes, so its description goes to the
                // information bar and the list stays empty.
                if (block.size() == 1) {
                    const qsizetype dash = block.first().indexOf(QStringLiteral(" - "));
                    out.info = block.first().mid(dash + 3).trimmed();
                } else if (block.size() > 1) {
                    if (!attribute.isEmpty())
                        valueList(block, attribute, sep, out);
                    else
                        attributeList(block, written, sep, r.referenceTitleHint, out);
                }
            }
        }
    }
    if (!out.tagContext)
        outsideTag(r, out);
    // Up to 15 entries are all visible; from 16 on the list shows 10 lines and scrolls.
    out.lines = out.entries.size() > 15 ? 10 : out.entries.size();
    return out;
}

} // namespace TagListBuilder
