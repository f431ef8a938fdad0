#pragma once
// When a started program's window first answers, seen from outside on the X display and the same
// way for every program. Window managers tell a live window from a hung one with the
// `_NET_WM_PING` message: Qt and GTK list it in WM_PROTOCOLS and answer it from their event loop by
// sending it back to the root window. So the first answer to a ping sent the moment the window is
// mapped is the moment the window would first react to the user. With a window manager the
// program's window is mapped inside the manager's frame, not on the root: each new top-level
// window is watched on its own, so that its mapping is seen with or without a manager.
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <set>
#include <xcb/xcb.h>

namespace bench {

class WindowPing
{
public:
    // Connects to $DISPLAY; connected() is false without one.
    WindowPing()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return;
        int screenNumber = 0;
        m_x = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_x)) {
            xcb_disconnect(m_x);
            m_x = nullptr;
            return;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_x));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        const xcb_window_t root = screens.data->root;
        // Windows mapped on the root arrive as events, and so do the answers sent back to it: GTK
        // sends them to the clients that watch the root's substructure, Qt to those that watch its
        // structure.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, root, XCB_CW_EVENT_MASK, &mask);
        m_protocols = atom("WM_PROTOCOLS");
        m_ping = atom("_NET_WM_PING");
        m_pidAtom = atom("_NET_WM_PID");
        m_type = atom("_NET_WM_WINDOW_TYPE");
        m_splash = atom("_NET_WM_WINDOW_TYPE_SPLASH");
    }
    ~WindowPing()
    {
        if (m_x)
            xcb_disconnect(m_x);
    }
    WindowPing(const WindowPing&) = delete;
    WindowPing& operator=(const WindowPing&) = delete;

    bool connected() const { return m_x != nullptr; }

    // Forgets the last program, before the next is started.
    void reset()
    {
        m_pinged.clear();
        m_answerMs = -1;
    }
    bool mapped() const { return !m_pinged.empty(); }
    bool answered() const { return m_answerMs >= 0; }
    // Since the program was started, in milliseconds; -1 before the first answer.
    double answerMs() const { return m_answerMs; }

    // Watches the display for `ms`: pings each window of the program `pid` as it is mapped and
    // notes the first answer, timed on `since` (started with the program).
    void wait(qint64 pid, const QElapsedTimer& since, int ms)
    {
        m_pid = pid;
        const QDeadlineTimer deadline(ms);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_x)) {
                handle(event, since);
                std::free(event);
            }
            const qint64 left = deadline.remainingTime();
            if (left <= 0 || xcb_connection_has_error(m_x))
                return;
            pollfd fd{xcb_get_file_descriptor(m_x), POLLIN, 0};
            ::poll(&fd, 1, int(left));
        }
    }

private:
    xcb_atom_t atom(const char* name)
    {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(m_x, 0, uint16_t(std::strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(m_x, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Hands `use` the 32-bit values of a window's property (nothing when the window is already gone).
    template <typename Use> void readProperty(xcb_window_t window, xcb_atom_t name, xcb_atom_t type, Use use)
    {
        const xcb_get_property_cookie_t cookie = xcb_get_property(m_x, 0, window, name, type, 0, 16);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(m_x, cookie, nullptr), &std::free);
        if (!reply || reply->format != 32)
            return;
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        use(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }

    // The user's window: one of the program's own, neither a menu (override-redirect) nor the splash.
    bool isProgramWindow(xcb_window_t window)
    {
        bool ours = false, splash = false;
        readProperty(window, m_pidAtom, XCB_ATOM_CARDINAL,
                     [&](const uint32_t* pid, const uint32_t* end) { ours = pid != end && qint64(*pid) == m_pid; });
        readProperty(window, m_type, XCB_ATOM_ATOM,
                     [&](const uint32_t* types, const uint32_t* end) { splash = std::find(types, end, m_splash) != end; });
        return ours && !splash;
    }

    // Pings a window of the program the first time it is seen mapped (from the root without a
    // window manager, from the window itself with one).
    void pingMapped(xcb_window_t window)
    {
        if (m_pinged.count(window) || !isProgramWindow(window))
            return;
        xcb_client_message_event_t ping{};
        ping.response_type = XCB_CLIENT_MESSAGE;
        ping.format = 32;
        ping.window = window;
        ping.type = m_protocols;
        ping.data.data32[0] = m_ping;
        ping.data.data32[1] = XCB_CURRENT_TIME;
        ping.data.data32[2] = window;
        xcb_send_event(m_x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ping));
        xcb_flush(m_x);
        m_pinged.insert(window);
    }

    void handle(const xcb_generic_event_t* event, const QElapsedTimer& since)
    {
        switch (event->response_type & ~0x80) {
        case XCB_CREATE_NOTIFY: {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            if (created->override_redirect)
                return;
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_x, created->window, XCB_CW_EVENT_MASK, &mask);
            // Mapped before this was read (a busy bench): its mapping has gone by unseen.
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> state(
                xcb_get_window_attributes_reply(m_x, xcb_get_window_attributes(m_x, created->window), nullptr), &std::free);
            if (state && state->map_state != XCB_MAP_STATE_UNMAPPED)
                pingMapped(created->window);
            return;
        }
        case XCB_MAP_NOTIFY: {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (!map->override_redirect)
                pingMapped(map->window);
            return;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* pong = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (pong->type == m_protocols && pong->data.data32[0] == m_ping && m_pinged.count(pong->data.data32[2]) && !answered())
                m_answerMs = double(since.nsecsElapsed()) / 1e6;
            return;
        }
        default:
            return;
        }
    }

    xcb_connection_t* m_x = nullptr;
    xcb_atom_t m_protocols = 0, m_ping = 0, m_pidAtom = 0, m_type = 0, m_splash = 0;
    qint64 m_pid = 0;
    std::set<xcb_window_t> m_pinged;
    double m_answerMs = -1;
};

} // namespace bench
