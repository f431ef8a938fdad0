/*
 * Reads the form and value of a colour text, then writes a picked colour in that same form; the
 * form is known even when the value fails to parse.
 */
#include "utils/ColorForms.h"

#include "utils/ColorTexts.h"

ColorSource parseColorSource(const QString& text)
{
    quint8 kind = 2;
    const int color = parseColorText(text.trimmed(), kind);
    return {kind, color};
}

namespace {

// The three numbers of the source replaced by red, green and blue, its separators kept.
QString threeNumbers(const QString& source, int color)
{
    static const QString separators = QStringLiteral("-;., ");
    const int values[3] = {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
    QString out;
    int group = 0;
    bool inNumber = false;
    for (QChar c : source.trimmed()) {
        if (separators.contains(c)) {
            inNumber = false;
            out += c;
        } else if (!inNumber) {
            // A number is written at its first character and the rest of it skipped: "10;20;30"
            // with 0x030201 becomes "1;2;3". A fourth number is dropped, its separator kept.
            inNumber = true;
            if (group < 3)
                out += QString::number(values[group++]);
        }
    }
    return out;
}

} // namespace

QString colorResultText(const QString& source, int color, bool colorTextGiven)
{
    const ColorSource parsed = parseColorSource(source);
    QString result;
    switch (parsed.form) {
    case 1:
        result = colorToHtmlHex(color).toLower();
        break;
    case 3:
        result = threeNumbers(source, color);
        break;
    default:
        result = QString::number(color);
        break;
    }
    if (colorTextGiven)
        return result;
    // colorToHtmlHex() gives no "#", so it is put back here.
    if (!result.isEmpty() && !result.startsWith(u'#') && source.trimmed().startsWith(u'#'))
        result.prepend(u'#');
    return result;
}
