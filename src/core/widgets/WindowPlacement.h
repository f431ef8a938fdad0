#pragma once
// Where a window goes when it is placed inside the work area: -1 centres it on the main window,
// then it is clamped so that it stays inside. Its size never changes.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace WindowPlacement {
QPoint place(const QSize& window, int left, int top, const QRect& mainWindow, const QRect& workArea);
// Stored bounds made to fit a screen: the work area that holds most of them (the first one, the
// primary screen's, when none does). The size shrinks to that work area and the window moves so
// that it lies wholly inside. Any int is taken, however large or negative.
QRect fitOnScreen(int left, int top, int width, int height, const QList<QRect>& workAreas);
// The first start's main window: 80% of the work area each way, centred in it.
QRect firstStart(const QRect& workArea);
// Tiling of n windows: horizontal (1) stacks them, vertical (2) puts them side by side.
QRect tile(int mode, int index, int count, const QRect& workArea);
} // namespace WindowPlacement

namespace WindowPlacement {
// Column width of the table preview: 110 pixels from six columns on, else an even share + 1.
int gridColumnWidth(int gridWidth, int columns);
} // namespace WindowPlacement
