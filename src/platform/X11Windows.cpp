/*
 * Asks the X server for window properties and geometry, and asks the window manager for changes
 * with client messages sent to the root window. Each public function fetches Qt's connection anew
 * and gives an empty answer, or does nothing, when there is none. Questions wait for the server's
 * reply; a window that has gone meanwhile shows up as a null reply or an empty property. Requests
 * are only queued by clientMessage, so the function that makes them ends with a flush, and nothing
 * reports whether the window manager complied.
 */
#include "platform/X11Windows.h"
#include "platform/X11Connection.h"

#include <QGuiApplication>
#include <QHash>
#include <QMargins>
#include <algorithm>
#include <cstdlib>

namespace {
using x11::atom;
using x11::connection;
using x11::property;
using x11::rootWindow;

// Queues a 32-bit client message about `w`. It goes to the root window with the substructure masks
// because the window manager listens there; `w` is named only inside the event. The caller
// flushes.
void clientMessage(xcb_connection_t* c, xcb_window_t w, xcb_atom_t type, const quint32 (&data)[5])
{
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = type;
    for (int i = 0; i < 5; ++i)
        ev.data.data32[i] = data[i];
    xcb_send_event(c, 0, rootWindow(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
}
// Left, right, top and bottom widths of the window manager's frame around a window.
QMargins frameExtents(xcb_connection_t* c, xcb_window_t w)
{
    const QByteArray e = property(c, w, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    // Four 32-bit values are needed. Without them the margins are zero, and the outer rectangle
    // equals the client's.
    if (e.size() < 16)
        return {};
    const auto* v = reinterpret_cast<const quint32*>(e.constData());
    // The property runs left, right, top, bottom but QMargins takes left, top, right, bottom: {1,
    // 2, 30, 4} becomes QMargins(1, 30, 2, 4).
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}
} // namespace

bool X11Windows::available()
{
    return connection() != nullptr;
}

QRect X11Windows::geometry(quint32 id)
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!g)
        return {};
    QRect r(0, 0, g->width, g->height);
    std::free(g);
    // The position in the geometry reply is relative to the parent, which is often the window
    // manager's frame, so the client's corner is translated to root coordinates.
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, rootWindow(c), 0, 0), nullptr);
    if (t) {
        r.moveTo(t->dst_x, t->dst_y);
        std::free(t);
    }
    return r.marginsAdded(frameExtents(c, id)); // the outer rectangle, frame included
}

quint32 X11Windows::activeWindow()
{
    xcb_connection_t* c = connection();
    if (!c)
        return 0;
    const QByteArray id = property(c, rootWindow(c), atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return id.size() >= int(sizeof(xcb_window_t)) ? *reinterpret_cast<const xcb_window_t*>(id.constData()) : 0;
}

QList<X11Windows::Info> X11Windows::list()
{
    QList<Info> out;
    xcb_connection_t* c = connection();
    if (!c)
        return out;
    const QByteArray ids = property(c, rootWindow(c), atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    const auto* w = reinterpret_cast<const xcb_window_t*>(ids.constData());
    for (int i = 0; i < ids.size() / int(sizeof(xcb_window_t)); ++i) {
        if (property(c, w[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).isEmpty())
            continue;
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w[i]), nullptr);
        // The reply is null when the window closed after the list was read; it then counts as not
        // viewable, and freeing null does nothing.
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        if (!viewable)
            continue;
        QString title = QString::fromUtf8(property(c, w[i], atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING")));
        // Older programs set only WM_NAME, which is read in the locale's encoding.
        if (title.isEmpty())
            title = QString::fromLocal8Bit(property(c, w[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
        if (title.isEmpty())
            continue;
        out.prepend({w[i], title, geometry(w[i])}); // the list runs bottom to top
    }
    return out;
}

void X11Windows::restoreAndPlace(quint32 id, const QRect& rect)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    // Remove maximised states, then move the frame's corner and size the client so that the
    // outer rectangle is `rect`, then bring it to the top.
    const QRect client = rect.marginsRemoved(frameExtents(c, id));
    clientMessage(c, id, atom(c, "_NET_WM_STATE"),
                  {0, atom(c, "_NET_WM_STATE_MAXIMIZED_VERT"), atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ"), 2, 0});
    // The first value is 0x2F01: north-west gravity (1), the four bits saying that x, y, width and
    // height are given, and source 2. With that gravity x and y place the frame's corner, while
    // the size is the client's: for an 800x600 `rect` and margins of 1, 30, 1, 1 it is 798x569. A
    // frame larger than `rect` would give a negative size, which would wrap to a huge unsigned
    // number, hence the minimum of 1.
    clientMessage(c, id, atom(c, "_NET_MOVERESIZE_WINDOW"),
                  {1u | (0xFu << 8) | (2u << 12), quint32(rect.x()), quint32(rect.y()), quint32(std::max(1, client.width())),
                   quint32(std::max(1, client.height()))});
    clientMessage(c, id, atom(c, "_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0, 0, 0});
    // xcb buffers requests, so without the flush these could wait until something else sends them.
    xcb_flush(c);
}

void X11Windows::activate(quint32 id)
{
    if (xcb_connection_t* c = connection()) {
        clientMessage(c, id, atom(c, "_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0, 0, 0});
        xcb_flush(c);
    }
}

void X11Windows::close(quint32 id)
{
    if (xcb_connection_t* c = connection()) {
        // Here the time comes before the source, the reverse of _NET_ACTIVE_WINDOW.
        clientMessage(c, id, atom(c, "_NET_CLOSE_WINDOW"), {XCB_CURRENT_TIME, 2, 0, 0, 0});
        xcb_flush(c);
    }
}

void X11Windows::minimise(quint32 id)
{
    if (xcb_connection_t* c = connection()) {
        clientMessage(c, id, atom(c, "WM_CHANGE_STATE"), {3 /* IconicState */, 0, 0, 0, 0});
        xcb_flush(c);
    }
}

bool X11Windows::sendKey(quint32 id, quint32 keysym)
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    // The key's code: the first code whose keysyms hold it.
    const xcb_setup_t* setup = xcb_get_setup(c);
    // Keycodes lie within 8 to 255, so the count is at most 248 and fits the request's 8-bit
    // field.
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), uint8_t(count)), nullptr);
    if (!map)
        return false;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int perCode = map->keysyms_per_keycode;
    // X has no keycode 0, so it can stand for "not found" and also ends the outer loop.
    xcb_keycode_t code = 0;
    // The keysyms form one flat table with `perCode` entries for each code. With first = 8 and
    // perCode = 7, a match at index 416 is k = 59, i = 3, which gives code 67.
    for (int k = 0; k < count && !code; ++k)
        for (int i = 0; i < perCode; ++i)
            if (syms[k * perCode + i] == keysym) {
                code = xcb_keycode_t(first + k);
                break;
            }
    std::free(map);
    if (!code)
        return false;
    // Press and release events share one layout, so one struct serves both, in the order a real
    // key stroke has.
    for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t ev{};
        ev.response_type = type;
        ev.detail = code;
        ev.time = XCB_CURRENT_TIME;
        ev.root = rootWindow(c);
        ev.event = id;
        ev.child = XCB_NONE;
        ev.same_screen = 1;
        xcb_send_event(c, 1, id, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&ev));
    }
    xcb_flush(c);
    // True means both events were handed over, not that the program acted on them.
    return true;
}
