/*
 * Turns a colour into the picker's text formats and keeps the list of sixteen own colours. The
 * formats put red first in hexadecimal, while the stored slots put blue first, so the two must not
 * be mixed.
 */
#include "tools/screen/ColourCodes.h"

namespace colourCodes {

QStringList formatNames()
{
    return {QStringLiteral("HTML"), QStringLiteral("#HTML"), QStringLiteral("RGB"), QStringLiteral("Color")};
}

QString format(const QColor& c, int formatIndex)
{
    // Each part is padded to two digits: red 255, green 128, blue 0 gives "FF8000".
    const QString hex = QStringLiteral("%1%2%3")
                            .arg(c.red(), 2, 16, QLatin1Char('0'))
                            .arg(c.green(), 2, 16, QLatin1Char('0'))
                            .arg(c.blue(), 2, 16, QLatin1Char('0'))
                            .toUpper();
    switch (formatIndex) {
    case 0:
        return hex;
    case 1:
        return QLatin1Char('#') + hex;
    case 2:
        return QStringLiteral("%1 %2 %3").arg(c.red()).arg(c.green()).arg(c.blue());
    case 3:
        // The same colour gives 255 + 128 * 256 + 0 = 33023.
        return QString::number(c.red() + c.green() * 256 + c.blue() * 65536);
    default:
        return {};
    }
}

QString slotValue(const QColor& c)
{
    return QStringLiteral("%1%2%3")
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

bool addOwnColour(QStringList& entries, const QColor& colour, int& next)
{
    auto letter = [](int i) { return QStringLiteral("Color") + QChar(QLatin1Char('A').unicode() + i) + QLatin1Char('='); };
    while (entries.size() < 16)
        entries << letter(int(entries.size())) + QStringLiteral("FFFFFFFF");
    const QString value = slotValue(colour);
    // The whole entry is compared, letter included, and case does not matter.
    for (int i = 0; i < 16; ++i)
        if (entries.at(i).compare(letter(i) + value, Qt::CaseInsensitive) == 0)
            return false;
    int slot = -1;
    for (int i = 0; i < 16 && slot < 0; ++i) {
        const QString v = entries.at(i).section(QLatin1Char('='), 1);
        if (v.isEmpty() || v.compare(QStringLiteral("FFFFFFFF"), Qt::CaseInsensitive) == 0)
            slot = i;
    }
    // Only a full list uses and moves `next`: 15 writes the last slot and goes on to 0, and a
    // value out of range is clamped first.
    if (slot < 0) {
        slot = qBound(0, next, 15);
        next = slot == 15 ? 0 : slot + 1;
    }
    entries[slot] = letter(slot) + value;
    return true;
}

} // namespace colourCodes
