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
