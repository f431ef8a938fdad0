#pragma once
// The top-level windows of the X11 desktop, as the window manager lists them (EWMH), and the
// requests that move them. Everything answers "nothing" off X11 (Wayland, offscreen).
#include <QList>
#include <QRect>
#include <QString>

namespace X11Windows {
struct Info
{
    quint32 id = 0;
    QString title;
    QRect frame;
};

bool available();
QList<Info> list();                                  // visible windows with a class name and a title
QRect geometry(quint32 id);                          // the window's rectangle on the screen
quint32 activeWindow();                              // the window manager's active window; 0 when none is named
void restoreAndPlace(quint32 id, const QRect& rect); // un-maximise, move, size and raise
} // namespace X11Windows
