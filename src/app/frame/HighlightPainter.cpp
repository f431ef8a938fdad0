/*
 * Fills a strip with thin horizontal bands, blended channel by channel from a base colour to the
 * level's colour, and draws the text last, on top.
 */
#include "app/frame/HighlightPainter.h"

#include <QFont>
#include <QPainter>

namespace {
int mix(int b, int t, int n)
{
    // n = 0 gives b, 26 gives t; from 0 to 255, n = 13 gives 127.5, rounded to 128.
    return b + qRound(double(t - b) * n / 26.0);
}
} // namespace

QColor HighlightPainter::bandColor(const QColor& base, const QColor& target, int n)
{
    return QColor(mix(base.red(), target.red(), n), mix(base.green(), target.green(), n), mix(base.blue(), target.blue(), n));
}

void HighlightPainter::paint(QPainter& p, const QRect& rect, int level, const QColor& base, const QColor levelColors[3],
                             const QString& text)
{
    if (level <= 0)
        return;
    const QColor target = (level >= 1 && level <= 3) ? levelColors[level - 1] : base;
    const QRect inner = rect.adjusted(2, 2, -2, -2);
    const int h = inner.height();
    auto band = [&](int from, int to, const QColor& c) {
        const int y0 = inner.top() + from, y1 = inner.top() + to;
        // At heights under 40 some bands round to nothing; each still gets one row.
        p.fillRect(QRect(inner.left(), std::min(y0, y1), inner.width(), std::max(1, std::abs(y1 - y0))), c);
    };
    for (int n = 0; n <= 26; ++n)
        band(h * n / 40, h * (n + 1) / 40, bandColor(base, target, n));
    // Runs upwards and paints over bands 22 to 26 of the first run.
    for (int n = 0; n <= 20; ++n)
        band(h * (42 - n) / 40, h * (43 - n) / 40, bandColor(base, target, n));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(inner.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}
