#pragma once
// The areas of the image-map editor and how the mouse draws and edits them on the picture: a
// rectangle or circle by a click, a move and a second click; a polygon by one click a vertex and
// a right click; a vertex by dragging it; a whole area by dragging a vertex with Ctrl, or a
// circle's centre. The panel turns its widget events into these calls and does what the
// returned reaction asks (menu, message, cursor); the list lives for the whole program run.
#include <QColor>
#include <QList>
#include <QPoint>
#include <Qt>

#include "html/panels/ImageMapArea.h"

class QPainter;

class ImageMapEditor
{
public:
    // What the panel does after a mouse event.
    struct Reaction
    {
        enum class Cursor { Keep, Default, Cross, Drag };
        bool popup = false;        // open the editor's menu at the mouse
        bool noActiveArea = false; // a point was to be added without an area: say so
        bool areaChanged = false;  // the active area or its points changed: refresh the panel
        Cursor cursor = Cursor::Keep;
    };
    // The area and vertex under a point; -1 for none.
    struct Hit
    {
        int area = -1;
        int vertex = -1;
    };
    enum class Axis { X, Y };
    // The pens of the active and the other areas (also the vertex numbers) and the handle fill.
    struct Colours
    {
        QColor active;
        QColor other;
        QColor handle;
    };
    static Colours colours(bool dark);

    const QList<ImageMapArea>& areas() const { return m_areas; }
    int count() const { return int(m_areas.size()); }
    int activeIndex() const { return m_active; }
    ImageMapArea* active() { return m_active >= 0 ? &m_areas[m_active] : nullptr; }
    const ImageMapArea* active() const { return m_active >= 0 ? &m_areas[m_active] : nullptr; }
    // -1: none.
    void setActive(int index);
    void clear();

    // A vertex is under (x, y) when it lies less than 3 pixels away on both axes; the first area
    // in list order wins. With `select` the hit area becomes the active, finished one.
    Hit hitTest(QPoint p, bool select);

    // A new area of `shape` becomes the active one: only without an active area or when the
    // active one is finished and not being drawn. False when refused.
    bool newArea(ImageMapArea::Shape shape);
    // An area read from code: appended and active, its coordinates parsed.
    void addReadArea(ImageMapArea::Shape shape, const QString& coords, const QString& href, const QString& target, const QString& title);

    Reaction mouseDown(QPoint p, Qt::MouseButton button);
    Reaction mouseMove(QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    Reaction mouseUp();

    // The coordinate text of the active area into its points: a circle takes "cx,cy,r" (the rim
    // point at (cx + r, cy), so the radius stays as typed), a rectangle four numbers, a polygon
    // an even count. False, and nothing changed, for anything else.
    bool setActiveCoords(const QString& text);

    // "<" and ">": an unfinished area is dropped first; stops at the first and the last area.
    void selectStep(int step);
    // Removes the active area and makes the first one active.
    bool deleteActive();
    // "n/count" of the active area; the count alone without one.
    QString counterText() const;

    // The vertex commands of an active polygon with a chosen vertex; false when they do not apply.
    bool copyNeighbour(bool previous, Axis axis);
    // Vertex `number` counted from 1; false for a number out of range.
    bool copyVertex(int number, Axis axis);
    bool insertVertexBefore();
    bool deleteVertex();
    // After a vertex command the numbers hide (and the vertex is let go, but by an insertion).
    void endVertexCommand(bool keepVertex);

    void paint(QPainter& painter, const Colours& colours) const;

private:
    void finish(ImageMapArea& area);
    void grab(int area, int vertex, QPoint p);
    void dropLastArea();
    bool vertexCommandApplies() const;

    QList<ImageMapArea> m_areas;
    int m_active = -1;
};
