#include "tools/screen/RulerGeometry.h"

namespace rulerGeometry {

QPoint fromOrigin(Origin origin, const QPoint& p, const QSize& size)
{
    return origin == Origin::TopLeft ? p : QPoint(size.width() - p.x(), size.height() - p.y());
}

QPoint originOnScreen(Origin origin, const QRect& frame)
{
    return origin == Origin::TopLeft ? frame.topLeft() : QPoint(frame.left() + frame.width(), frame.top() + frame.height());
}

QString positionLine(const QString& mask, const QPoint& p)
{
    QString line = mask;
    line.replace(QStringLiteral("$x$"), QString::number(p.x()));
    line.replace(QStringLiteral("$y$"), QString::number(p.y()));
    return line;
}

QString sizeLine(const QSize& size)
{
    return QStringLiteral("%1, %2").arg(size.width()).arg(size.height());
}

QList<Mark> marks(int extent)
{
    QList<Mark> list;
    for (int d = 10; d < extent; d += 10) {
        const bool major = d % 20 == 0;
        list.append({d, major ? 10 : 5, major ? 15 : 10, major});
    }
    return list;
}

QPoint nearestCorner(const QPoint& mouse, const QRect& frame)
{
    const int midX = frame.left() + frame.width() / 2;
    const int midY = frame.top() + frame.height() / 2;
    if (mouse.x() == midX || mouse.y() == midY)
        return mouse;
    const int x = mouse.x() < midX ? frame.left() + 2 : frame.left() + frame.width() - 3;
    const int y = mouse.y() < midY ? frame.top() + 2 : frame.top() + frame.height() - 3;
    return {x, y};
}

} // namespace rulerGeometry
