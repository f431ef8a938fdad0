#pragma once
// The level highlight of the information bar and the document message bars: a gradient from
// the window colour towards the colour of the level, in 27 bands from the top and 21 climbing
// back from below, and the text drawn over it.
#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace HighlightPainter {
// Colour of band n (0..26) between base and target.
QColor bandColor(const QColor& base, const QColor& target, int n);
// level <= 0 paints nothing; levels outside 1..3 use the base colour.
void paint(QPainter& p, const QRect& rect, int level, const QColor& base, const QColor levelColors[3], const QString& text);
} // namespace HighlightPainter
