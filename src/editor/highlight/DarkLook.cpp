#include "editor/highlight/DarkLook.h"

#include <algorithm>

#include "editor/highlight/ScannerLexer.h"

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

HighlightAttribute DarkLook::variant(const HighlightAttribute& light)
{
    HighlightAttribute dark = light;
    if (light.foreground != NoColor)
        dark.foreground = ScannerLexer::fromQColor(foreground(ScannerLexer::toQColor(light.foreground)));
    if (light.background != NoColor)
        dark.background = ScannerLexer::fromQColor(background(ScannerLexer::toQColor(light.background)));
    return dark;
}

HighlightAttribute LineScanner::darkAttribute(int index) const
{
    return DarkLook::variant(attribute(index));
}
