#include "core/widgets/WindowPlacement.h"

#include <algorithm>

QPoint WindowPlacement::place(const QSize& window, int left, int top, const QRect& mainWindow, const QRect& workArea)
{
    if (left == -1)
        left = mainWindow.left() + mainWindow.width() / 2 - window.width() / 2;
    if (top == -1)
        top = mainWindow.top() + mainWindow.height() / 2 - window.height() / 2;
    // Right and bottom edges as the work area's exclusive bounds.
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    left = std::max(left, 0);
    if (left > right - window.width())
        left = right - window.width();
    top = std::max(top, 0);
    if (top > bottom - window.height())
        top = bottom - window.height();
    return {left, top};
}

QRect WindowPlacement::firstStart(const QRect& workArea)
{
    const int w = workArea.width() * 4 / 5, h = workArea.height() * 4 / 5;
    return QRect(workArea.x() + (workArea.width() - w) / 2, workArea.y() + (workArea.height() - h) / 2, w, h);
}

QRect WindowPlacement::fitOnScreen(int left, int top, int width, int height, const QList<QRect>& workAreas)
{
    // 64-bit edges: a stored width of 2147483647 must not wrap around.
    const qint64 w0 = std::max<qint64>(width, 1), h0 = std::max<qint64>(height, 1);
    const auto overlap = [&](const QRect& a) {
        const qint64 x1 = std::max<qint64>(left, a.x()), x2 = std::min<qint64>(qint64(left) + w0, qint64(a.x()) + a.width());
        const qint64 y1 = std::max<qint64>(top, a.y()), y2 = std::min<qint64>(qint64(top) + h0, qint64(a.y()) + a.height());
        return (x2 > x1 && y2 > y1) ? (x2 - x1) * (y2 - y1) : qint64(0);
    };
    if (workAreas.isEmpty())
        return QRect(left, top, int(std::min<qint64>(w0, 1 << 14)), int(std::min<qint64>(h0, 1 << 14)));
    QRect area = workAreas.first();
    qint64 best = overlap(area);
    for (const QRect& a : workAreas)
        if (const qint64 o = overlap(a); o > best) {
            best = o;
            area = a;
        }
    const int w = int(std::min<qint64>(w0, area.width()));
    const int h = int(std::min<qint64>(h0, area.height()));
    const int x = int(std::clamp<qint64>(left, area.x(), qint64(area.x()) + area.width() - w));
    const int y = int(std::clamp<qint64>(top, area.y(), qint64(area.y()) + area.height() - h));
    return QRect(x, y, w, h);
}

QRect WindowPlacement::tile(int mode, int index, int count, const QRect& workArea)
{
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    if (count <= 0)
        return {};
    if (mode == 1) {
        const int h = bottom / count;
        return {0, index * h, right, h};
    }
    const int w = right / count;
    return {index * w, 0, w, bottom};
}

int WindowPlacement::gridColumnWidth(int gridWidth, int columns)
{
    if (columns <= 0)
        return 0;
    return columns >= 6 ? 110 : gridWidth / columns + 1;
}
