#pragma once
// One clickable area of the image-map editor: its shape, its points in picture coordinates (a
// rectangle two corners, a circle its centre and a point on its rim, a polygon its vertices in
// order), its link fields and the state of drawing and dragging it.
#include <QPoint>
#include <QString>
#include <QVector>

struct ImageMapArea
{
    enum Shape { Rect, Circle, Poly } shape = Rect;
    QVector<QPoint> points;
    QVector<QPoint> grabPoints; // the points when a vertex was grabbed; a whole-area drag offsets these
    QString href;
    QString target;
    QString title;
    bool drawing = false;  // being drawn, or a vertex is held
    bool moving = false;   // the whole area is being dragged
    int activeVertex = -1; // the held or menu-chosen vertex
    bool selected = false;
    QPoint grabPos; // the mouse when the vertex was grabbed
    QPoint moveOffset;
    bool showNumbers = false;
    bool complete = false;
    int index = 0; // place in the area list

    // "rect", "circle", "poly": also the HTML shape attribute.
    QString kindName() const;
    // The shape a kind name stands for (case-insensitive); false for an unknown one.
    static bool shapeOfName(const QString& name, Shape* shape);

    void addPoint(QPoint p) { points.append(p); }
    // With points, the count becomes `count` and the last point `p`.
    void setLastPoint(int count, QPoint p);
    // Nothing without points or for an index past the last point.
    void movePoint(int index, QPoint p);
};
