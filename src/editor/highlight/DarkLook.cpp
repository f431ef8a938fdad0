#include "editor/highlight/DarkLook.h"

#include <algorithm>

#include "editor/highlight/HighLexer.h"

namespace {
QColor withLightness(const QColor& c, double lightness)
{
    const QColor hsl = c.toHsl();
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(lightness)).toRgb();
}
} // namespace

QColor DarkLook::foreground(const QColor& c)
{
    const double l = c.toHsl().lightnessF();
    if (l >= 0.55)
        return c;
    // Mirror the lightness: black text becomes light grey, navy becomes a light blue.
    return withLightness(c, std::clamp(1.0 - l, 0.68, 0.85));
}

QColor DarkLook::background(const QColor& c)
{
    const double l = c.toHsl().lightnessF();
    if (l <= 0.4)
        return c;
    return withLightness(c, std::clamp(1.0 - l, 0.08, 0.22));
}

HighAttr DarkLook::variant(const HighAttr& light)
{
    HighAttr dark = light;
    if (light.foreground != NoColor)
        dark.foreground = HighLexer::fromQColor(foreground(HighLexer::toQColor(light.foreground)));
    if (light.background != NoColor)
        dark.background = HighLexer::fromQColor(background(HighLexer::toQColor(light.background)));
    return dark;
}

HighAttr LineScanner::darkAttribute(int index) const
{
    return DarkLook::variant(attribute(index));
}
