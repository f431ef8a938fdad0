#pragma once
// How readable one colour is on another, as the web's accessibility guidelines measure it:
// the relative luminance of each and the ratio between them (1 to 21; 4.5 is the least for
// ordinary text).
#include <QColor>

namespace colorContrast {
constexpr double kReadable = 4.5;

double relativeLuminance(const QColor& c);
double ratio(const QColor& a, const QColor& b);
} // namespace colorContrast
