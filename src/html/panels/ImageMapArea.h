#pragma once
// The current area of the image-map editor: a shape and its stored points (a circle stores its
// centre and a point on its edge).
#include <QPoint>
#include <QVector>

struct ImageMapArea
{
    enum Shape { Rect, Circle, Poly } shape = Rect;
    QVector<QPoint> points;
};
