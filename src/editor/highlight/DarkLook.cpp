#include "editor/highlight/DarkLook.h"

#include <algorithm>

#include "utils/ColorContrast.h"

namespace {
bool g_inUse = false; // the application's, as its palette is

QColor withLightness(const QColor& c, double lightness)
{
    const QColor hsl = c.toHsl();
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(std::clamp(lightness, 0.0, 1.0))).toRgb();
}
} // namespace

bool DarkLook::inUse()
{
    return g_inUse;
}

void DarkLook::setInUse(bool on)
{
    g_inUse = on;
}

QColor DarkLook::foreground(const QColor& c)
{
    double l = c.toHsl().lightnessF();
    // Mirror the lightness of a dark colour: black text becomes light grey, navy a light blue.
    QColor result = l >= 0.55 ? c : withLightness(c, l = std::clamp(1.0 - l, 0.68, 0.85));
    // Saturated blues and reds stay dark at a high lightness: lighten until they read.
    while (colorContrast::relativeLuminance(result) < kLeastForegroundLuminance && l < 1.0)
        result = withLightness(c, l += 0.01);
    return result;
}

QColor DarkLook::background(const QColor& c)
{
    double l = c.toHsl().lightnessF();
    QColor result = l <= 0.4 ? c : withLightness(c, l = std::clamp(1.0 - l, 0.08, 0.22));
    // Yellows and greens stay bright at a low lightness: darken until light text reads on them.
    while (colorContrast::relativeLuminance(result) > kMostBackgroundLuminance && l > 0.0)
        result = withLightness(c, l -= 0.01);
    return result;
}

HighlightAttribute DarkLook::variant(const HighlightAttribute& light)
{
    HighlightAttribute dark = light;
    if (light.foreground != NoColor)
        dark.foreground = bgrOfColor(foreground(colorOfBgr(light.foreground)));
    if (light.background != NoColor)
        dark.background = bgrOfColor(background(colorOfBgr(light.background)));
    return dark;
}

HighlightAttribute LineScanner::darkAttribute(int index) const
{
    return DarkLook::variant(attribute(index));
}
