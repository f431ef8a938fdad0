#pragma once
// The colour picker's codes and the colour dialog's own colours. Codes: 0 "RRGGBB", 1 "#RRGGBB",
// 2 "r g b" in decimal, 3 the colour value in decimal (blue high, red low). Own colours: sixteen
// entries "ColorA=" .. "ColorP=" holding blue, green, red as six hexadecimal digits; an empty value
// or "FFFFFFFF" is a free slot.
#include <QColor>
#include <QString>
#include <QStringList>

namespace colourCodes {

QStringList formatNames();
QString format(const QColor& colour, int formatIndex);
// The six digits a slot stores for the colour: blue, green, red.
QString slotValue(const QColor& colour);

// Adds the colour to `entries` (16 entries "ColorX=value"; a shorter list is filled with free
// entries): nothing when an entry already holds it, else the first free slot, else slot `next`,
// which then advances (15 wraps to 0). True when a slot was written.
bool addOwnColour(QStringList& entries, const QColor& colour, int& next);

} // namespace colourCodes
