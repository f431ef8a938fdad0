/*
 * Translates between the attribute text of table and cell tags and the settings a panel edits.
 * write() cuts the attributes it is about to set out of the current text with removed(), fills a
 * code template with the new values and puts the result after what was kept. read() goes the other
 * way, starting from a base of which some fields survive where the text is silent. readTable()
 * does this for a table's start tag and also notes where each accepted attribute stood, so that
 * the rest can be handed back untouched. Settings hold colours without "#"; colourValue() adds it
 * again for a cell.
 */
#include "html/table/CellAttributes.h"

#include "html/CodeTemplateFill.h"
#include "utils/TagAttributes.h"

#include <QList>
#include <algorithm>
#include <functional>

namespace cellAttributes {

QString value(const QString& name, const QString& text)
{
    return tagAttributes::value(text, name);
}

QString removed(const QString& name, const QString& text)
{
    // The blanks on both sides let one search for blank plus name match at the very start of the
    // text, and give a name at its end a character to be checked. In "width=5 align=left" the key
    // " align" is found at 8 in padded, and "align" stands at 8 in text.
    const QString padded = QLatin1Char(' ') + text.toLower() + QLatin1Char(' ');
    const QString key = QLatin1Char(' ') + name.toLower();
    int found = -1;
    for (int from = 0;;) {
        const int p = padded.indexOf(key, from);
        if (p < 0)
            break;
        const QChar next = p + key.size() < padded.size() ? padded.at(p + key.size()) : QChar();
        if (next == QLatin1Char(' ') || next == QLatin1Char('=')) {
            found = p; // the name starts at p in the text (the padding's blank is p in padded)
            break;
        }
        from = p + 1;
    }
    if (found < 0)
        return text;
    int i = text.indexOf(QLatin1Char('='), found);
    if (i < 0)
        return text;
    ++i;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    int end = i;
    // A quoted value may hold blanks, so it ends after its matching quote, or with the text when
    // the quote is not closed. An unquoted one ends at the next blank.
    if (i < text.size() && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
        const int close = text.indexOf(text[i], i + 1);
        end = close < 0 ? text.size() : close + 1;
    } else {
        while (end < text.size() && text[end] != QLatin1Char(' '))
            ++end;
    }
    QString out = text;
    out.remove(found, end - found);
    return out;
}

bool isColourName(const QString& text)
{
    static const QStringList names = {
        QStringLiteral("white"),  QStringLiteral("cyan"),  QStringLiteral("silver"), QStringLiteral("gray"),  QStringLiteral("black"),
        QStringLiteral("aqua"),   QStringLiteral("blue"),  QStringLiteral("teal"),   QStringLiteral("navy"),  QStringLiteral("red"),
        QStringLiteral("orange"), QStringLiteral("lime"),  QStringLiteral("green"),  QStringLiteral("brown"), QStringLiteral("magenta"),
        QStringLiteral("yellow"), QStringLiteral("olive"), QStringLiteral("maroon"), QStringLiteral("purple")};
    return names.contains(text.trimmed().toLower());
}

QString colourValue(const QString& colour)
{
    // Expects the colour without "#": "FF0000" becomes "#FF0000", while "red" stays "red".
    if (colour.isEmpty())
        return {};
    return isColourName(colour) ? colour : QLatin1Char('#') + colour;
}

QString write(const CellSettings& s, const QString& current, const TableTemplates& templates, QString* added)
{
    QString t = current;
    const auto values = [&](int list) { return templates.valuesLine ? templates.valuesLine(list) : QString(); };
    static const char* const horizontalDefaults[] = {"left", "center", "right"};
    static const char* const verticalDefaults[] = {"top", "middle", "bottom"};
    QString h, v, b, i, w, hh;
    if (s.horizontal) {
        // An index outside 1 to 2 falls back to 0, so the three-element arrays of defaults are not
        // overrun.
        const int c = s.alignment.column >= 1 && s.alignment.column <= 2 ? s.alignment.column : 0;
        h = codeTemplate::listValue(values(8), c, QLatin1String(horizontalDefaults[c]));
        // The old attribute goes only when there is a new value to replace it.
        if (!h.isEmpty())
            t = removed(QStringLiteral("align"), t);
    }
    if (s.vertical) {
        const int r = s.alignment.row >= 1 && s.alignment.row <= 2 ? s.alignment.row : 0;
        v = codeTemplate::listValue(values(9), r, QLatin1String(verticalDefaults[r]));
        if (!v.isEmpty())
            t = removed(QStringLiteral("valign"), t);
    }
    if (s.colourOn && !s.colour.isEmpty()) {
        b = colourValue(s.colour);
        t = removed(QStringLiteral("bgcolor"), t);
    }
    if (s.imageOn) {
        i = s.image;
        t = removed(QStringLiteral("background"), t);
    }
    // Unlike the alignment, a size that is switched on with an empty field still removes the
    // attribute: that is how a width is deleted from the text.
    if (s.widthOn) {
        t = removed(QStringLiteral("width"), t);
        if (!s.width.isEmpty())
            w = s.width + (s.widthPercent ? QStringLiteral("%") : QString());
    }
    if (s.heightOn) {
        t = removed(QStringLiteral("height"), t);
        if (!s.height.isEmpty())
            hh = s.height + (s.heightPercent ? QStringLiteral("%") : QString());
    }
    const auto q = [&](const QString& x) { return quoteValue(x, QStringLiteral(" "), templates.quoting); };
    // All six names are passed, those without a setting with an empty value.
    const QString parameters = QStringLiteral("|align=") + q(h) + QStringLiteral("|valign=") + q(v) + QStringLiteral("|bgcolor=") + q(b)
        + QStringLiteral("|background=") + q(i) + QStringLiteral("|width=") + q(w) + QStringLiteral("|height=") + q(hh);
    QString filled = codeTemplate::fill(templates.body ? templates.body(74) : QString(), parameters, templates.quoting);
    // The separating blank is added below, so the template's own leading one would double it;
    // `added` is handed out without it as well.
    if (filled.startsWith(QLatin1Char(' ')))
        filled.remove(0, 1);
    // The blanks a removed attribute leaves behind go; one blank parts the kept text from the new.
    t = t.trimmed();
    if (!t.isEmpty())
        t += QLatin1Char(' ');
    t += filled;
    if (added)
        *added = filled;
    return t;
}

CellSettings read(const QString& text, const CellSettings& base)
{
    CellSettings s = base;
    QString t = text;
    // The lookups of " align", " width" and " height" ask with a leading blank, so the first
    // attribute of the text needs one before it too.
    if (!t.isEmpty() && !t.startsWith(QLatin1Char(' ')))
        t.prepend(QLatin1Char(' '));
    s.alignment = {};
    s.horizontal = s.vertical = false;
    static const QStringList horizontalNames = {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
    static const QStringList verticalNames = {QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom")};
    const QString h = value(QStringLiteral(" align"), t).toLower();
    const QString v = value(QStringLiteral("valign"), t).toLower();
    // With both attributes present both directions are switched on even for unknown names, and the
    // alignment then keeps its default. With one of them, an unknown name leaves its direction
    // off, and the other index is set to the middle: "align=right" gives {2, 1} with only
    // `horizontal` on.
    if (!h.isEmpty() && !v.isEmpty()) {
        s.horizontal = s.vertical = true;
        if (horizontalNames.contains(h) && verticalNames.contains(v))
            s.alignment = {int(horizontalNames.indexOf(h)), int(verticalNames.indexOf(v))};
    } else if (!h.isEmpty()) {
        s.horizontal = horizontalNames.contains(h);
        if (s.horizontal)
            s.alignment = {int(horizontalNames.indexOf(h)), 1};
    } else if (!v.isEmpty()) {
        s.vertical = verticalNames.contains(v);
        if (s.vertical)
            s.alignment = {1, int(verticalNames.indexOf(v))};
    }
    const QString colour = value(QStringLiteral("bgcolor"), t);
    if (!colour.isEmpty()) {
        // Upper case applies to names as well; "RED" is still recognised on writing, because
        // isColourName() compares in lower case.
        s.colour = (colour.startsWith(QLatin1Char('#')) ? colour.mid(1) : colour).toUpper();
        s.colourOn = true;
    } else {
        s.colour.clear();
    }
    s.image = value(QStringLiteral("background"), t);
    // The switch is only turned on here; without the attribute it keeps the state of `base`,
    // though the image itself is emptied.
    if (!s.image.isEmpty())
        s.imageOn = true;
    const auto size = [&t](const char* name, bool& on, QString& number, bool& percent) {
        QString x = value(QLatin1String(name), t);
        // A missing size switches itself off but leaves the number and the unit of `base`, so they
        // are there when it is switched on again.
        on = !x.isEmpty();
        if (!on)
            return;
        percent = x.endsWith(QLatin1Char('%'));
        if (percent)
            x.chop(1);
        number = x;
    };
    size(" width", s.widthOn, s.width, s.widthPercent);
    size(" height", s.heightOn, s.height, s.heightPercent);
    return s;
}

TableSettings readTable(const QString& text, const TableSettings& base)
{
    TableSettings s = base;
    QList<std::pair<qsizetype, qsizetype>> taken; // the edited attributes' places in the text
    // A value the panel would refuse or write back differently stays among the other attributes.
    const auto take = [&](const char* name, const std::function<bool(const QString&)>& fits) {
        const tagAttributes::Attribute a = tagAttributes::find(text, QLatin1String(name));
        const QString v = a.value.trimmed();
        if (!a.found() || !fits(v))
            return QString();
        taken.append({a.start, a.length});
        return v;
    };
    const auto isNumber = [](const QString& v) {
        bool ok = false;
        v.toInt(&ok);
        return ok;
    };
    const auto isSize = [&](const QString& v) { return isNumber(v.endsWith(QLatin1Char('%')) ? v.chopped(1) : v); };
    const auto isColour = [](const QString& v) { return v.startsWith(QLatin1Char('#')) || isColourName(v); };
    const auto size = [&](const char* name, QString& number, bool& percent) {
        number = take(name, isSize);
        // An absent or refused size counts as percent. "50%" gives 50 with percent on, "300" gives
        // 300 with it off.
        percent = number.endsWith(QLatin1Char('%')) || number.isEmpty();
        if (number.endsWith(QLatin1Char('%')))
            number.chop(1);
    };
    const auto colour = [&](const char* name) {
        const QString v = take(name, isColour);
        return v.startsWith(QLatin1Char('#')) ? v.mid(1) : v;
    };
    size("width", s.width, s.widthPercent);
    size("height", s.height, s.heightPercent);
    s.border = take("border", isNumber);
    s.padding = take("cellpadding", isNumber);
    s.spacing = take("cellspacing", isNumber);
    s.borderColour = colour("bordercolor");
    s.colour = colour("bgcolor");
    s.colourOn = !s.colour.isEmpty();
    s.image = take("background", [](const QString& v) { return !v.isEmpty(); });
    s.imageOn = !s.image.isEmpty();
    static const QStringList alignNames = {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
    // An absent or refused alignment arrives as an empty string, whose index is -1; alignOn
    // follows from that.
    s.align = int(alignNames.indexOf(take("align", [](const QString& v) { return alignNames.contains(v.toLower()); }).toLower()));
    s.alignOn = s.align >= 0;

    // The rest, with the blanks before each edited attribute dropped.
    std::sort(taken.begin(), taken.end());
    // Removal runs from the last place to the first, so the offsets still to be used stay valid.
    // In " width=50% class=x" the width is at 1 with length 9; the blank before it is included, 10
    // characters go, and "class=x" remains after trimming.
    QString rest = text;
    for (auto it = taken.crbegin(); it != taken.crend(); ++it) {
        qsizetype from = it->first;
        while (from > 0 && rest.at(from - 1).isSpace())
            --from;
        rest.remove(from, it->first + it->second - from);
    }
    rest = rest.trimmed();
    // The slash of a self-closed tag is no attribute.
    if (rest.endsWith(QLatin1Char('/')))
        rest = rest.chopped(1).trimmed();
    s.otherAttributes = rest;
    return s;
}

} // namespace cellAttributes
