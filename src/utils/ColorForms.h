#pragma once
// The colour dialog's text forms: a colour picked for a source text comes back in the
// source's own form ("#rrggbb", one decimal colour value, or three numbers "r,g,b").
#include <QString>

struct ColorSource
{
    int form = 2;  // 1 "#rrggbb", 2 one decimal number, 3 three numbers
    int color = 0; // red + 256 * green + 65536 * blue; -1 when the text is no colour
};

ColorSource parseColorSource(const QString& text);

// The picked colour in the source's form. `colorTextGiven`: the caller passed the colour text
// and wants it back without "#"; otherwise a hex result gets "#" when the source had one.
QString colorResultText(const QString& source, int color, bool colorTextGiven);
