#pragma once
// The ruler's arithmetic: positions counted from its origin corner, the insertion mask, the
// scale marks along an edge and the jump to the nearest corner.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace rulerGeometry {

enum class Origin { TopLeft, BottomRight };

// A point of the window measured from the origin corner.
QPoint fromOrigin(Origin origin, const QPoint& inWindow, const QSize& size);
// The origin corner's position on the screen.
QPoint originOnScreen(Origin origin, const QRect& frame);
// The mask with "$x$" and "$y$" replaced.
QString positionLine(const QString& mask, const QPoint& p);
QString sizeLine(const QSize& size);

struct Mark
{
    int distance;
    int shortLength; // at the edge the scale counts from
    int longLength;  // at the opposite edge
    bool labelled;
};
// A mark every 10 pixels from 10 to below `extent`; every 20 pixels a longer, labelled one.
QList<Mark> marks(int extent);

// Where the mouse goes for "nearest corner": 2 pixels inside the corner of the quarter the mouse
// is in; the mouse itself when it is exactly on a middle line.
QPoint nearestCorner(const QPoint& mouse, const QRect& frame);

} // namespace rulerGeometry
