/*
 * Keeps the list of image map areas and changes it in answer to the mouse, typed coordinates and
 * vertex commands, and paints it. At most one area is active, held as a list position with -1 for
 * none. A press starts, extends or ends a drawing or grabs a handle, moves drag the point or the
 * whole area, and a release lets go; each mouse method returns a Reaction telling the caller about
 * the cursor, a popup or a changed area. Rectangles and circles are kept as two points, polygons
 * as their corners. The flags selected, complete and drawing decide which branch a mouse event
 * takes.
 */
#include "html/imagemap/ImageMapEditor.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

QString ImageMapArea::kindName() const
{
    switch (shape) {
    case Circle:
        return QStringLiteral("circle");
    case Poly:
        return QStringLiteral("poly");
    case Rect:
        break;
    }
    // Rect comes here through its break, so a value outside the three cases is also written as
    // "rect".
    return QStringLiteral("rect");
}

// On false the target is left as it was. The name must match in full after trimming and lowering:
// " RECT " is accepted, "rectangle" is not.
bool ImageMapArea::shapeOfName(const QString& name, Shape* shape)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("rect"))
        *shape = Rect;
    else if (n == QLatin1String("circle"))
        *shape = Circle;
    else if (n == QLatin1String("poly"))
        *shape = Poly;
    else
        return false;
    return true;
}

void ImageMapArea::setLastPoint(int count, QPoint p)
{
    if (points.isEmpty() || count <= 0)
        return;
    // With one point and a count of 2 a second point is added; with two, the second is replaced.
    // From (10,10), moves to (30,40) and (35,45) thus leave (10,10) and (35,45).
    points.resize(count);
    points.last() = p;
}

void ImageMapArea::movePoint(int i, QPoint p)
{
    if (i >= 0 && i < points.size())
        points[i] = p;
}

ImageMapEditor::Colours ImageMapEditor::colours(bool dark)
{
    if (dark)
        return {QColor(0, 255, 255), QColor(0, 128, 128), QColor(128, 128, 0)};
    return {QColor(0, 0, 255), QColor(192, 192, 192), QColor(255, 0, 0)};
}

void ImageMapEditor::setActive(int index)
{
    // A position outside the list clears the choice instead of being moved to the nearest area.
    m_active = index >= 0 && index < count() ? index : -1;
}

void ImageMapEditor::clear()
{
    m_areas.clear();
    m_active = -1;
}

// Finds the handle under the pointer; the first match in list order wins. With `select` it also
// makes that area active and marks it complete, so a mere question has to pass false. Callers
// recognise a miss by a negative vertex.
ImageMapEditor::Hit ImageMapEditor::hitTest(QPoint p, bool select)
{
    for (int a = 0; a < count(); ++a) {
        const QVector<QPoint>& points = m_areas[a].points;
        for (int v = 0; v < points.size(); ++v) {
            const QPoint q = points[v];
            // The comparisons are strict, so a handle at x = 10 is hit from 8 to 12.
            if (q.x() - 3 < p.x() && p.x() < q.x() + 3 && q.y() - 3 < p.y() && p.y() < q.y() + 3) {
                if (select) {
                    m_active = a;
                    m_areas[a].selected = true;
                    m_areas[a].complete = true;
                    m_areas[a].drawing = false;
                }
                return {a, v};
            }
        }
    }
    return {};
}

bool ImageMapEditor::newArea(ImageMapArea::Shape shape)
{
    // While the active area is unfinished or held, no other may be started.
    if (const ImageMapArea* a = active(); a && (!a->complete || a->drawing))
        return false;
    ImageMapArea area;
    area.shape = shape;
    area.index = count();
    m_areas.append(area);
    m_active = count() - 1;
    return true;
}

void ImageMapEditor::addReadArea(ImageMapArea::Shape shape, const QString& coords, const QString& href, const QString& target,
                                 const QString& title)
{
    ImageMapArea area;
    area.shape = shape;
    area.index = count();
    // If the coordinates cannot be read, a circle keeps these two points at the origin, while the
    // other shapes stay without points.
    if (shape == ImageMapArea::Circle)
        area.points = {QPoint(), QPoint()};
    area.href = href;
    area.target = target;
    area.title = title;
    m_areas.append(area);
    // The new area must be active before the next step, because setActiveCoords writes into the
    // active one.
    m_active = count() - 1;
    setActiveCoords(coords);
    m_areas.last().complete = true;
}

void ImageMapEditor::finish(ImageMapArea& area)
{
    area.selected = true;
    area.complete = true;
    area.drawing = false;
    area.activeVertex = -1;
}

void ImageMapEditor::grab(int area, int vertex, QPoint p)
{
    m_active = area;
    ImageMapArea& a = m_areas[area];
    a.activeVertex = vertex;
    a.grabPos = p;
    a.drawing = true;
    // A copy of the points from the moment of the grab; moving the whole area is reckoned from it
    // and from grabPos.
    a.grabPoints = a.points;
}

void ImageMapEditor::dropLastArea()
{
    if (m_areas.isEmpty())
        return;
    // Removes the end of the list, where newArea appends, and not the active area as such.
    // Pointers to areas must not be used afterwards.
    m_areas.removeLast();
    if (m_active >= count())
        m_active = -1;
}

ImageMapEditor::Reaction ImageMapEditor::mouseDown(QPoint p, Qt::MouseButton button)
{
    using Cursor = Reaction::Cursor;
    Reaction r;
    r.areaChanged = true;
    ImageMapArea* act = active();
    // This must come before the hit test: a right press on one of the polygon's own handles would
    // mark it complete there, and this test would then fail.
    if (button == Qt::RightButton && act && act->shape == ImageMapArea::Poly && !act->selected && !act->complete) {
        finish(*act);
        r.cursor = Cursor::Default;
        return r;
    }
    if (m_areas.isEmpty()) {
        r.popup = true;
        return r;
    }
    const Hit hit = hitTest(p, true);
    // The hit test may have made another area active, so the pointer is fetched again.
    act = active();
    // A right press on a polygon's corner holds that corner and shows the numbers, so that the
    // popup's vertex commands have something to work on.
    if (button == Qt::RightButton && hit.vertex >= 0 && m_areas[hit.area].shape == ImageMapArea::Poly && !m_areas[hit.area].drawing) {
        act->showNumbers = true;
        grab(hit.area, hit.vertex, p);
        r.popup = true;
        return r;
    }
    if (act)
        act->showNumbers = false;
    if ((button == Qt::RightButton || button == Qt::MiddleButton) && hit.vertex < 0 && (!act || !act->drawing)) {
        r.popup = true;
        return r;
    }
    if (button == Qt::LeftButton && act && act->shape == ImageMapArea::Poly && act->selected && !act->complete) {
        r.cursor = Cursor::Default;
        m_active = -1;
        return r;
    }
    // A second press ends a rectangle or circle that has been started. If it falls on one of the
    // area's own handles, the hit test has already marked the area complete, and a left press goes
    // on to the grab below.
    if (button == Qt::RightButton || (act && act->shape != ImageMapArea::Poly && !act->points.isEmpty() && !act->complete)) {
        r.cursor = Cursor::Default;
        if (act) {
            // Finish first, then drop: dropping can destroy the area that `act` points to. An area
            // with fewer than two points has no extent and is not kept.
            finish(*act);
            if (act->points.size() < 2)
                dropLastArea();
        }
        return r;
    }
    if (hit.vertex >= 0 && act) {
        grab(hit.area, hit.vertex, p);
        m_areas[hit.area].selected = true;
        return r;
    }
    if (!act) {
        r.noActiveArea = true;
        return r;
    }
    if (act->complete)
        return r;
    // The mouse move lets the second point follow only while the area is not selected.
    act->selected = false;
    if (act->shape != ImageMapArea::Poly) {
        act->drawing = true;
        if (!act->points.isEmpty())
            r.cursor = Cursor::Default;
        if (act->points.size() >= 2) {
            m_active = -1;
            return r;
        }
    }
    act->addPoint(p);
    if (act->shape != ImageMapArea::Poly && act->points.size() == 2)
        m_active = -1;
    return r;
}

ImageMapEditor::Reaction ImageMapEditor::mouseMove(QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    using Cursor = Reaction::Cursor;
    Reaction r;
    if (ImageMapArea* act = active(); act && act->complete) {
        act->moving = false;
        if (buttons & Qt::LeftButton) {
            const Hit hit = hitTest(p, false);
            if (hit.vertex >= 0
                && ((modifiers & Qt::ControlModifier) || (m_areas[hit.area].shape == ImageMapArea::Circle && hit.vertex == 0))) {
                m_active = hit.area;
                ImageMapArea& a = m_areas[hit.area];
                // If the number of points has changed since the snapshot, it no longer fits the
                // loop below and is taken anew.
                if (a.grabPoints.size() != a.points.size()) {
                    a.grabPoints = a.points;
                    a.grabPos = p;
                }
                // Positions are worked out from the snapshot, so the moves do not add up. Grabbed
                // at (50,50) with the mouse now at (60,45), the offset is (-10,5), and a point at
                // (80,50) goes to (90,45).
                a.moveOffset = a.grabPos - p;
                for (int i = 0; i < a.points.size(); ++i)
                    a.points[i] = a.grabPoints[i] - a.moveOffset;
                a.moving = true;
                r.areaChanged = true;
                // Returning here keeps the single-vertex branch below from moving the grabbed
                // point as well.
                return r;
            }
        }
        if (act->activeVertex >= 0 || hitTest(p, false).vertex < 0) {
            r.cursor = Cursor::Default;
        } else {
            r.cursor = Cursor::Drag;
            // Passing over a handle is enough to make its area active, which is why the active
            // area is fetched again below.
            hitTest(p, true);
            r.areaChanged = true;
        }
    }
    ImageMapArea* act = active();
    if (!act || act->points.isEmpty())
        return r;
    if (act->activeVertex >= 0 && act->selected) {
        act->movePoint(act->activeVertex, p);
        r.areaChanged = true;
    } else if (act->shape != ImageMapArea::Poly && act->drawing && !act->selected) {
        act->setLastPoint(2, p);
        r.areaChanged = true;
    } else if (act->shape == ImageMapArea::Poly && act->drawing) {
        // The last corner follows the pointer; the test for empty points above makes sure that
        // there is one.
        act->points.last() = p;
        r.areaChanged = true;
    }
    return r;
}

ImageMapEditor::Reaction ImageMapEditor::mouseUp()
{
    Reaction r;
    ImageMapArea* act = active();
    // An area still being drawn is neither moving nor selected, so letting go after the first
    // press leaves it open and its second point keeps following the mouse.
    if (!act || !(act->moving || act->selected))
        return r;
    r.cursor = Reaction::Cursor::Default;
    r.areaChanged = true;
    finish(*act);
    if (act->points.size() < 2)
        dropLastArea();
    return r;
}

// Everything is parsed and checked before the area is touched, so on false the old points remain.
bool ImageMapEditor::setActiveCoords(const QString& text)
{
    ImageMapArea* act = active();
    if (!act)
        return false;
    QStringList parts = text.split(u',');
    // One closing comma is allowed: "10,20,30,40," still gives four numbers. An empty text is a
    // single part and fails as a number.
    if (parts.size() > 1 && parts.last().trimmed().isEmpty())
        parts.removeLast();
    QList<int> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok)
            return false;
        numbers << n;
    }
    QVector<QPoint> points;
    if (act->shape == ImageMapArea::Circle) {
        if (numbers.size() != 3 || numbers[2] < 0)
            return false;
        // The radius becomes a second point to the right of the centre: "50,60,20" gives (50,60)
        // and (70,60), from which paint gets 20 again.
        points = {QPoint(numbers[0], numbers[1]), QPoint(numbers[0] + numbers[2], numbers[1])};
    } else {
        // A rectangle needs exactly four numbers; for a polygon any even count passes.
        if (numbers.size() % 2 != 0 || (act->shape == ImageMapArea::Rect && numbers.size() != 4))
            return false;
        for (int i = 0; i + 1 < numbers.size(); i += 2)
            points << QPoint(numbers[i], numbers[i + 1]);
    }
    act->points = points;
    // The snapshot must follow. With an unchanged number of points, a later move could otherwise
    // start from the old positions.
    act->grabPoints = points;
    return true;
}

void ImageMapEditor::selectStep(int step)
{
    if (const ImageMapArea* act = active(); act && act->points.size() < 2)
        dropLastArea();
    // Dropping an unfinished area can empty the list, and std::clamp needs a lower bound that is
    // not above the upper one.
    if (m_areas.isEmpty()) {
        m_active = -1;
        return;
    }
    const int from = m_active >= 0 ? m_areas[m_active].index : 0;
    // The step stops at the ends and does not wrap: with three areas, a step of 1 from position 2
    // stays at 2. Without an active area it counts from 0.
    m_active = std::clamp(from + step, 0, count() - 1);
}

bool ImageMapEditor::deleteActive()
{
    if (m_areas.isEmpty() || m_active < 0)
        return false;
    m_areas.removeAt(m_active);
    // The stored index has to match the list position again, because selectStep and counterText
    // use it as such.
    for (int i = 0; i < count(); ++i)
        m_areas[i].index = i;
    m_active = -1;
    // With no area active the step starts at 0, and 0 - 1 is held at 0, so the first remaining
    // area becomes active.
    selectStep(-1);
    return true;
}

QString ImageMapEditor::counterText() const
{
    if (!active())
        return QString::number(count());
    // The stored index starts at 0, the display at 1: index 1 among three areas shows "2/3".
    return QStringLiteral("%1/%2").arg(active()->index + 1).arg(count());
}

bool ImageMapEditor::vertexCommandApplies() const
{
    const ImageMapArea* act = active();
    // The upper limit matters as well, since the points can become fewer while activeVertex stays:
    // once corner 3 of four is deleted, 3 is no longer a valid index.
    return act && act->shape == ImageMapArea::Poly && act->activeVertex >= 0 && act->activeVertex < act->points.size();
}

bool ImageMapEditor::copyNeighbour(bool previous, Axis axis)
{
    if (!vertexCommandApplies())
        return false;
    const int n = int(active()->points.size());
    const int v = active()->activeVertex;
    // Neighbours wrap around the closed outline, and copyVertex counts from 1. With four corners,
    // the one before index 0 is (0 + 4 - 1) % 4 = 3, passed on as 4.
    return copyVertex((previous ? (v + n - 1) % n : (v + 1) % n) + 1, axis);
}

// Takes one coordinate from the corner with the painted number. Copying X puts both corners on one
// vertical line, copying Y on one horizontal line.
bool ImageMapEditor::copyVertex(int number, Axis axis)
{
    if (!vertexCommandApplies())
        return false;
    ImageMapArea& a = *active();
    if (number < 1 || number > a.points.size())
        return false;
    const QPoint from = a.points[number - 1];
    QPoint& to = a.points[a.activeVertex];
    if (axis == Axis::X)
        to.setX(from.x());
    else
        to.setY(from.y());
    return true;
}

bool ImageMapEditor::insertVertexBefore()
{
    if (!vertexCommandApplies())
        return false;
    ImageMapArea& a = *active();
    // The corner is doubled in place: A, B, C with index 1 becomes A, B, B, C. The index now means
    // the new copy, so a following drag pulls it away from the original.
    a.points.insert(a.activeVertex, a.points[a.activeVertex]);
    if (a.grabPoints.size() >= a.activeVertex)
        a.grabPoints.insert(std::min(a.activeVertex, int(a.grabPoints.size())), a.points[a.activeVertex]);
    return true;
}

bool ImageMapEditor::deleteVertex()
{
    if (!vertexCommandApplies())
        return false;
    ImageMapArea& a = *active();
    a.points.removeAt(a.activeVertex);
    // The snapshot loses the same corner, so it stays in step with the points. The index is
    // unchanged and now means the following corner, if there is one.
    if (a.activeVertex < a.grabPoints.size())
        a.grabPoints.removeAt(a.activeVertex);
    return true;
}

void ImageMapEditor::endVertexCommand(bool keepVertex)
{
    ImageMapArea* act = active();
    if (!act)
        return;
    // A kept vertex stays held and goes on following the mouse in a selected area; otherwise it is
    // released. The numbers disappear in both cases.
    if (!keepVertex) {
        act->drawing = false;
        act->activeVertex = -1;
    }
    act->showNumbers = false;
}

void ImageMapEditor::paint(QPainter& painter, const Colours& colours) const
{
    for (int i = 0; i < count(); ++i) {
        const ImageMapArea& a = m_areas[i];
        if (a.points.isEmpty())
            continue;
        painter.setPen(QPen(i == m_active ? colours.active : colours.other, 1));
        painter.setBrush(Qt::NoBrush);
        if (a.shape == ImageMapArea::Rect && a.points.size() == 2) {
            // The area may have been drawn up or to the left, hence the normalizing. QRect counts
            // both corner pixels and a one-pixel outline adds another, so 1 is taken off: from x =
            // 10 to 30 the right edge is drawn at 30.
            painter.drawRect(QRect(a.points[0], a.points[1]).normalized().adjusted(0, 0, -1, -1));
        } else if (a.shape == ImageMapArea::Circle && a.points.size() == 2) {
            const QPoint d = a.points[1] - a.points[0];
            // The second point may lie in any direction from the centre; a distance of (3,4) gives
            // the radius 5.
            const int r = int(std::nearbyint(std::hypot(double(d.x()), double(d.y()))));
            painter.drawEllipse(a.points[0], r, r);
        } else if (a.shape == ImageMapArea::Poly && a.points.size() >= 2) {
            painter.drawPolygon(a.points.constData(), int(a.points.size()));
        }
        painter.setBrush(colours.handle);
        // Handles are drawn for areas of one point too, so the first click of a drawing is visible
        // before there is a shape.
        for (const QPoint& p : a.points)
            painter.drawEllipse(QRect(p - QPoint(3, 3), p + QPoint(3, 3)));
        if (i == m_active && a.showNumbers) {
            painter.setPen(colours.other);
            for (int v = 0; v < a.points.size(); ++v)
                painter.drawText(a.points[v], QString::number(v + 1));
        }
    }
}
