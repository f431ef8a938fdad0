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
void activate(quint32 id);                           // brings it to the front
void close(quint32 id);                              // asks the window manager to close it
void minimise(quint32 id);
// Sends a press and a release of the key `keysym` (an X keysym: 0xffc2 F5, 0xff55 Page Up,
// 0xff56 Page Down) to the window. The events are marked as sent by a client, and some
// programs ignore such keys. False when the key has no code on this keyboard.
bool sendKey(quint32 id, quint32 keysym);
} // namespace X11Windows
