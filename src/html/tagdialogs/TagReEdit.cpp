/*
 * Takes a selected start tag apart so that its dialog can show the values and write the tag again
 * without losing anything else in it. isSingleTag() decides whether a selection qualifies, the
 * read functions turn the tag text into the values or state of a dialog, and extraAttributes()
 * returns what remains once the names from knownAttributes() are cut out. Those names have to
 * agree with what the read functions take. The functions share no state and work on the text they
 * are given.
 */
#include "html/tagdialogs/TagReEdit.h"

#include <QList>
#include <QRegularExpression>
#include <algorithm>

#include "utils/ReferenceTables.h"
#include "utils/TagAttributes.h"

namespace tagReEdit {

namespace {

// A bare attribute word (no "=") such as "noshade".
QRegularExpression bareWord(const QString& name)
{
    // The name must follow white space and be followed by white space, "/", ">" or the end of the
    // text. The last group refuses a name that has a value, even with spaces before the "=", so
    // "noshade" and "noshade/>" match but "noshade = x" does not. A name at the very start of the
    // text has no space before it and is not found.
    return QRegularExpression(QStringLiteral("(?<=\\s)") + QRegularExpression::escape(name) + QStringLiteral("(?=\\s|/|>|$)(?!\\s*=)"),
                              QRegularExpression::CaseInsensitiveOption);
}

QString digitsOf(const QString& text)
{
    // Keeps the digits and drops the unit: "50%" gives "50" and "120px" gives "120". A text
    // without digits gives an empty string.
    QString d;
    for (QChar c : text)
        if (c.isDigit())
            d += c;
    return d;
}

} // namespace

QString tagName(const QString& tagText)
{
    QString t = tagText.trimmed();
    if (t.startsWith(u'<'))
        t.remove(0, 1);
    qsizetype end = 0;
    // The "/" ends the name as well, so "<br/>" gives "br", while a closing tag such as "</a>"
    // gives an empty name.
    while (end < t.size() && !t.at(end).isSpace() && t.at(end) != u'>' && t.at(end) != u'/')
        ++end;
    return t.left(end).toLower();
}

bool isSingleTag(const QString& selection, const QString& name)
{
    if (selection.size() < 3 || !selection.startsWith(u'<') || !selection.endsWith(u'>'))
        return false;
    const QStringView inner = QStringView(selection).mid(1, selection.size() - 2);
    // An inner bracket means more than one tag or text between tags: "<a href=x>y</a>" starts and
    // ends correctly but is refused here.
    if (inner.contains(u'<') || inner.contains(u'>'))
        return false;
    return tagName(selection) == name.toLower();
}

QString extraAttributes(const QString& tagText, const QStringList& known)
{
    QString work = tagText.trimmed();
    // Drop the closing ">" or "/>" and the "<" with the tag's name.
    if (work.endsWith(u'>'))
        work.chop(1);
    while (work.endsWith(u'/') || (!work.isEmpty() && work.back().isSpace()))
        work.chop(1);
    if (work.startsWith(u'<')) {
        qsizetype end = 1;
        while (end < work.size() && !work.at(end).isSpace())
            ++end;
        work = work.mid(end);
    }
    // bareWord() needs white space before a name; the added space lets it find a word that would
    // otherwise stand first.
    work = QLatin1Char(' ') + work;
    QList<std::pair<qsizetype, qsizetype>> spans;
    for (const QString& name : known) {
        const tagAttributes::Attribute a = tagAttributes::find(work, name);
        if (a.found())
            spans.append({a.start, a.length});
        for (auto it = bareWord(name).globalMatch(work); it.hasNext();) {
            const auto m = it.next();
            spans.append({m.capturedStart(), m.capturedLength()});
        }
    }
    // The spans are cut from the back, so the offsets of those still to be cut stay valid. For
    // "<hr noshade class=x>" the work text is "  noshade class=x": the word at 2, 7 long, goes
    // with the two spaces before it, and "class=x" is left after trimming. A word found twice
    // fails the overlap test the second time, because `last` has moved to 0.
    std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    qsizetype last = work.size();
    for (auto [start, length] : spans) {
        if (start + length > last) // overlapping: already gone
            continue;
        qsizetype from = start;
        while (from > 0 && work.at(from - 1).isSpace())
            --from;
        work.remove(from, start + length - from);
        last = from;
    }
    return work.trimmed();
}

QStringList knownAttributes(const QString& name)
{
    // Each list matches what the read function of that tag takes. A name read there but missing
    // here would come back among the extra attributes beside the dialog's own value; a name listed
    // here but not read would be lost. An unknown tag gives an empty list, so all its attributes
    // count as extra.
    const QString n = name.toLower();
    if (n == QStringLiteral("font"))
        return {QStringLiteral("face"), QStringLiteral("size"), QStringLiteral("color")};
    if (n == QStringLiteral("a"))
        return {QStringLiteral("href"), QStringLiteral("onmouseover"), QStringLiteral("onmouseout"), QStringLiteral("target"),
                QStringLiteral("name")};
    if (n == QStringLiteral("hr"))
        return {QStringLiteral("align"), QStringLiteral("size"), QStringLiteral("width"), QStringLiteral("color"),
                QStringLiteral("noshade")};
    if (n == QStringLiteral("marquee"))
        return {QStringLiteral("direction"),    QStringLiteral("behavior"), QStringLiteral("scrolldelay"),
                QStringLiteral("scrollamount"), QStringLiteral("width"),    QStringLiteral("height")};
    return {};
}

QStringList dialogTags()
{
    return {QStringLiteral("font"), QStringLiteral("a"), QStringLiteral("hr"), QStringLiteral("marquee")};
}

FontValues readFont(const QString& tagText)
{
    FontValues f;
    f.face = tagAttributes::value(tagText, QStringLiteral("face"));
    f.size = tagAttributes::value(tagText, QStringLiteral("size"));
    f.colour = tagAttributes::value(tagText, QStringLiteral("color"));
    // "#ff0000" becomes "ff0000"; a colour name such as "red" stays as it is.
    if (f.colour.startsWith(u'#'))
        f.colour.remove(0, 1);
    return f;
}

QString statusText(const QString& handler)
{
    const qsizetype at = handler.indexOf(QStringLiteral("status="), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    // In "window.status='Hi';return true" the match is at 7, so the text starts at 15 and ends
    // before the quote at 17, giving "Hi". Either kind of quote ends it.
    const qsizetype start = at + 8; // past "status=" and its quote
    qsizetype end = start;
    while (end < handler.size() - 1 && handler.at(end) != u'"' && handler.at(end) != u'\'')
        ++end;
    return start < end ? handler.mid(start, end - start) : QString();
}

LinkValues readLink(const QString& tagText)
{
    LinkValues l;
    l.href = tagAttributes::value(tagText, QStringLiteral("href"));
    l.overStatus = statusText(tagAttributes::value(tagText, QStringLiteral("onmouseover")));
    l.outStatus = statusText(tagAttributes::value(tagText, QStringLiteral("onmouseout")));
    l.target = tagAttributes::value(tagText, QStringLiteral("target"));
    l.name = tagAttributes::value(tagText, QStringLiteral("name"));
    return l;
}

tagCode::LinkMode linkMode(const LinkValues& l, const QString& browserPrefixes)
{
    using tagCode::LinkMode;
    // The order of the tests decides. A name with no address, status text or target is an anchor,
    // and "#top" alone is a jump; with a target or a status text "#top" passes on to the later
    // tests. What matches none of them is taken as a local file, an empty address included.
    if (l.href.isEmpty() && l.overStatus.isEmpty() && l.target.isEmpty() && !l.name.isEmpty())
        return LinkMode::AnchorName;
    if (l.href.startsWith(u'#') && l.overStatus.isEmpty() && l.target.isEmpty())
        return LinkMode::AnchorJump;
    if (hasBrowserPrefix(l.href, browserPrefixes))
        return LinkMode::WebAddress;
    if (l.href.contains(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        return LinkMode::Email;
    return LinkMode::LocalFile;
}

tagCode::RuleState readRule(const QString& tagText)
{
    tagCode::RuleState r;
    r.align = tagAttributes::value(tagText, QStringLiteral("align"));
    r.height = tagAttributes::value(tagText, QStringLiteral("size"));
    r.width = tagAttributes::value(tagText, QStringLiteral("width"));
    // The unit is noted before it is removed: "50%" gives percent true and width "50".
    r.percent = r.width.contains(u'%');
    r.width.remove(u'%');
    r.colour = tagAttributes::value(tagText, QStringLiteral("color"));
    // The attribute counts both as a bare word and with a value.
    r.noshade =
        bareWord(QStringLiteral("noshade")).match(tagText).hasMatch() || tagAttributes::find(tagText, QStringLiteral("noshade")).found();
    return r;
}

tagCode::MarqueeState readMarquee(const QString& tagText)
{
    tagCode::MarqueeState m;
    m.modify = true;
    const auto read = [&tagText](const char* name) {
        const QString v = tagAttributes::value(tagText, QString::fromLatin1(name));
        // A value of one space counts as absent, so it neither switches a field on nor sets
        // `parameters`.
        return v == QStringLiteral(" ") ? QString() : v;
    };
    m.direction = read("direction");
    m.behaviour = read("behavior");
    const QString delay = read("scrolldelay"), amount = read("scrollamount"), width = read("width"), height = read("height");
    // The switch follows the raw text and the field its digits: width "50%" turns widthOn on,
    // stores "50" and sets widthPercent. A value without digits still switches its field on, with
    // an empty number.
    m.delayOn = !delay.isEmpty();
    m.delay = digitsOf(delay);
    m.amountOn = !amount.isEmpty();
    m.amount = digitsOf(amount);
    m.widthOn = !width.isEmpty();
    m.width = digitsOf(width);
    m.widthPercent = width.contains(u'%');
    m.heightOn = !height.isEmpty();
    m.height = digitsOf(height);
    m.heightPercent = height.contains(u'%');
    m.parameters =
        !(m.direction.isEmpty() && m.behaviour.isEmpty() && delay.isEmpty() && amount.isEmpty() && width.isEmpty() && height.isEmpty());
    return m;
}

} // namespace tagReEdit
