#pragma once
// Reading the screen: a pixel, a rectangle, the whole screen. Qt grabs the desktop on X11; on
// Wayland a program cannot read other windows' pixels, which `unavailableReason` says.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace screenPixels {

// Empty where grabbing works, else the Hungarian reason why it does not.
QString unavailableReason();
// The rectangle of all screens together, in global coordinates.
QRect desktopGeometry();
// `area` in global coordinates (a null rectangle: the whole desktop); a null image on failure.
QImage grab(const QRect& area = QRect());
QColor pixel(const QPoint& globalPosition);
// The active window's frame on the screen (X11 `_NET_ACTIVE_WINDOW`); null when unknown.
QRect activeWindowFrame();

} // namespace screenPixels
