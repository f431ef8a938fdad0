/*
 * Lists, measures and moves the top-level windows of other programs on an X11 desktop, by talking
 * to the window manager through Qt's own XCB connection. Each public function asks for that
 * connection first and returns an empty result, or does nothing, without it. Window ids from
 * list() are what geometry() and place() expect. Builds without XCB get stubs that behave as if no
 * connection existed.
 */
#include "app/options/DesktopWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSet>
#include <QWidget>

#ifdef NORVANE_HAVE_XCB
#include <xcb/xcb.h>
#include <cstdlib>

namespace {
xcb_connection_t* connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t root(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // The 0 lets the server create an atom that does not exist yet. Replies are allocated by XCB
    // and must be released with free, which accepts null.
    auto reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return a;
}

QByteArray property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop, xcb_atom_t type)
{
    // The length is counted in 32-bit units: 1 << 16 of them allow 262144 bytes, and a longer
    // value is cut there.
    auto reply = xcb_get_property_reply(c, xcb_get_property(c, 0, w, prop, type, 0, 1 << 16), nullptr);
    QByteArray out;
    if (reply)
        out = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    free(reply);
    return out;
}

void clientMessage(xcb_connection_t* c, xcb_window_t w, xcb_atom_t type, const uint32_t (&data)[5])
{
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = type;
    for (int i = 0; i < 5; ++i)
        ev.data.data32[i] = data[i];
    // Sent to the root window with the redirect and notify masks, which is how a request reaches
    // the window manager instead of the window itself.
    xcb_send_event(c, 0, root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
}
} // namespace

namespace DesktopWindows {
bool available()
{
    return connection() != nullptr;
}

QList<DesktopWindow> list()
{
    QList<DesktopWindow> out;
    xcb_connection_t* c = connection();
    if (!c)
        return out;
    QSet<quint64> own;
    // winId() would create a native window for a widget that has none, so widgets not yet created
    // are passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->testAttribute(Qt::WA_WState_Created))
            own.insert(w->winId());
    const QByteArray ids = property(c, root(c), atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME"), utf8 = atom(c, "UTF8_STRING");
    // Each id takes 4 bytes, and an incomplete tail is ignored: 10 bytes would give two ids.
    for (int i = 0; i + 4 <= ids.size(); i += 4) {
        xcb_window_t w;
        memcpy(&w, ids.constData() + i, 4);
        if (own.contains(w))
            continue;
        QString title = QString::fromUtf8(property(c, w, netName, utf8));
        if (title.isEmpty())
            title = QString::fromLatin1(property(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
        if (!title.isEmpty())
            out.append({w, title.left(255)});
    }
    return out;
}

QRect geometry(quint64 id)
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    auto g = xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(id)), nullptr);
    if (!g)
        return {};
    // The geometry reply is relative to the parent, often a window manager frame, so the window's
    // origin is translated to root coordinates. If that fails, the relative position is used.
    auto t = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, xcb_window_t(id), root(c), 0, 0), nullptr);
    const QRect r(t ? t->dst_x : g->x, t ? t->dst_y : g->y, g->width, g->height);
    free(t);
    free(g);
    return r;
}

void place(quint64 id, const QRect& r)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const xcb_window_t w = xcb_window_t(id);
    // Out of the maximised states first, or the window manager ignores the move.
    clientMessage(c, w, atom(c, "_NET_WM_STATE"),
                  {0, atom(c, "_NET_WM_STATE_MAXIMIZED_VERT"), atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0});
    // Gravity static, x, y, width and height given, source: a pager.
    clientMessage(c, w, atom(c, "_NET_MOVERESIZE_WINDOW"),
                  {uint32_t(10 | (0xF << 8) | (2 << 12)), uint32_t(r.x()), uint32_t(r.y()), uint32_t(r.width()),
                   uint32_t(r.height())});
    clientMessage(c, w, atom(c, "_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0, 0, 0});
    // Requests wait in XCB's buffer; the flush sends them now.
    xcb_flush(c);
}
} // namespace DesktopWindows

#else

namespace DesktopWindows {
bool available() { return false; }
QList<DesktopWindow> list() { return {}; }
QRect geometry(quint64) { return {}; }
void place(quint64, const QRect&) {}
} // namespace DesktopWindows

#endif
