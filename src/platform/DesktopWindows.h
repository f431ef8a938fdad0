#pragma once
// Windows of other programs on the desktop: listing, geometry and placement through the
// window manager's EWMH hints on X11. Elsewhere (Wayland, offscreen) nothing is available.
#include <QList>
#include <QRect>
#include <QString>

struct DesktopWindow
{
    quint64 id = 0;
    QString title;
};

namespace DesktopWindows {
bool available();
// Managed top-level windows with a title, this program's own left out.
QList<DesktopWindow> list();
QRect geometry(quint64 id);
// Restores the window (not maximised), moves and sizes it, and brings it to the front.
void place(quint64 id, const QRect& rect);
void activate(quint64 id);
void close(quint64 id);
void minimise(quint64 id);
// A key press and release sent to the window (X keysym); false when it could not be sent.
bool sendKey(quint64 id, quint32 keysym);
} // namespace DesktopWindows
