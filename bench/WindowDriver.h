#pragma once
// Drives a started program's window on an X display the way a user does, and times what the
// user waits for, the same way for every program:
// - keys are pressed through the XTEST extension, as a keyboard presses them (they reach the
//   focused window through the server, not as sent events a program may treat apart);
// - a repaint is seen through the DAMAGE extension: every rectangle the program draws into its
//   window arrives as an event, with the moment the server took it;
// - a stall is seen through `_NET_WM_PING` (see WindowPing.h), sent every few milliseconds: a
//   window whose event loop stands still answers late, and the longest wait for an answer is
//   the longest time the user's keys would have waited.
// The program's window is found through the window manager's client list (`_NET_CLIENT_LIST`
// with `_NET_WM_PID`), so a window manager must run on the display (XDisplay starts one).
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include "BenchSupport.h"

namespace bench {

// An X display of the bench's own (Xvfb) with a window manager (openbox), so that every run
// meets the same conditions whatever display the bench itself was started from.
class XDisplay
{
public:
    XDisplay()
    {
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.setStandardErrorFile(QProcess::nullDevice());
        // -displayfd writes the number of the first free display once the server listens.
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1400x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_server.waitForStarted(10000))
            return;
        QByteArray number;
        const QDeadlineTimer deadline(20000);
        while (!number.contains('\n') && !deadline.hasExpired()
               && m_server.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            number += m_server.readAllStandardOutput();
        if (!number.contains('\n'))
            return;
        m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        m_manager.setProcessEnvironment(env);
        m_manager.setStandardOutputFile(QProcess::nullDevice());
        m_manager.setStandardErrorFile(QProcess::nullDevice());
        m_manager.start(QStringLiteral("openbox"), {});
        m_manager.waitForStarted(10000);
    }
    ~XDisplay()
    {
        for (QProcess* p : {&m_manager, &m_server}) {
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // ":N", empty when the server did not start.
    QString name() const { return m_name; }

private:
    QProcess m_server, m_manager;
    QString m_name;
};

// What one command cost: from its key to the first repaint that shows its result, and the
// longest time the window did not answer from the key until the program was idle again.
struct Timed
{
    double repaintMs = -1; // -1: no repaint that counts was seen
    double stallMs = 0;
    double idleMs = 0; // from the key to the program's last processor time
};

// Which drawn rectangle shows a command's result, given the window's size.
using RepaintTest = std::function<bool(const xcb_rectangle_t& drawn, int width, int height)>;

// The text area repainted as a whole (a jump): at least a third of the window's width and a
// quarter of its height in one rectangle. Tool bars, tabs, status bars and single lines are less.
inline bool wholeView(const xcb_rectangle_t& r, int width, int height)
{
    return r.width * 3 >= width && r.height * 4 >= height;
}

class WindowDriver
{
public:
    explicit WindowDriver(const QString& display)
    {
        const QByteArray name = display.toLatin1();
        int screenNumber = 0;
        m_x = xcb_connect(name.constData(), &screenNumber);
        if (xcb_connection_has_error(m_x)) {
            xcb_disconnect(m_x);
            m_x = nullptr;
            return;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_x));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        m_root = screens.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, m_root, XCB_CW_EVENT_MASK, &mask);
        m_protocols = atom("WM_PROTOCOLS");
        m_ping = atom("_NET_WM_PING");
        m_pidAtom = atom("_NET_WM_PID");
        m_clients = atom("_NET_CLIENT_LIST");
        m_active = atom("_NET_ACTIVE_WINDOW");
        m_type = atom("_NET_WM_WINDOW_TYPE");
        m_normal = atom("_NET_WM_WINDOW_TYPE_NORMAL");
        free(xcb_damage_query_version_reply(m_x, xcb_damage_query_version(m_x, 1, 1), nullptr));
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_x, &xcb_damage_id);
        m_damageEvent = damage && damage->present ? damage->first_event + XCB_DAMAGE_NOTIFY : -1;
        readKeyboard();
    }
    ~WindowDriver()
    {
        if (m_x)
            xcb_disconnect(m_x);
    }
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    bool connected() const { return m_x && m_damageEvent >= 0; }

    // Starts watching the program `pid`: its main window once the window manager lists it.
    void follow(qint64 pid)
    {
        m_pid = pid;
        m_window = 0;
        m_pending.clear();
        m_stallMs = 0;
        m_drawn.clear();
    }
    bool found() const { return m_window != 0; }
    // Pings cost the program a little processor time: they run only while a stall is watched.
    void setPinging(bool on)
    {
        m_pinging = on;
        m_pending.clear();
        m_stallMs = 0;
    }

    // Turns the display's events for `ms` (pinging the window meanwhile), or until `done`.
    void pump(
        int ms, const std::function<bool()>& done = [] { return false; })
    {
        const QDeadlineTimer deadline(ms);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_x)) {
                handle(event);
                std::free(event);
            }
            if (!m_window)
                findWindow();
            else if (m_pinging && m_clock.elapsed() >= m_nextPingMs)
                sendPing();
            if (done() || deadline.hasExpired() || xcb_connection_has_error(m_x))
                return;
            qint64 wait = deadline.remainingTime();
            if (m_pinging)
                wait = std::min<qint64>(wait, std::max<qint64>(1, m_nextPingMs - m_clock.elapsed()));
            pollfd fd{xcb_get_file_descriptor(m_x), POLLIN, 0};
            ::poll(&fd, 1, int(std::max<qint64>(1, wait)));
        }
    }

    // Waits until the program's window is listed and the program has used no processor time
    // for `quietMs`; false after `timeoutMs`. Sets the stall and repaint records going.
    bool waitIdle(int quietMs, int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        qint64 last = cpuTicks(m_pid);
        qint64 lastWork = 0;
        while (t.elapsed() < timeoutMs) {
            pump(10);
            const qint64 now = cpuTicks(m_pid);
            if (now < 0)
                return false; // the program has gone
            if (now != last) {
                last = now;
                lastWork = t.elapsed();
            } else if (m_window && t.elapsed() - lastWork >= quietMs) {
                m_lastWorkMs = double(lastWork);
                return true;
            }
        }
        return false;
    }
    // When the program last worked, counted from the start of the last waitIdle.
    double lastWorkMs() const { return m_lastWorkMs; }

    // Gives the window the keyboard (as a click on it would) and waits for the window
    // manager to say so.
    bool activate()
    {
        if (!m_window)
            return false;
        bool active = false;
        const auto isActive = [&] {
            readProperty(m_root, m_active, XCB_ATOM_WINDOW,
                         [&](const uint32_t* w, const uint32_t* end) { active = w != end && *w == m_window; });
            return active;
        };
        // A window mapped a moment ago may be passed over by the manager: asked again.
        for (int attempt = 0; attempt < 5 && !active; ++attempt) {
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = m_window;
            message.type = m_active;
            message.data.data32[0] = 2; // from a pager: honoured at once
            message.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(m_x, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&message));
            xcb_flush(m_x);
            pump(1000, isActive);
        }
        return active;
    }

    // Presses and lets go of `key` (an X key symbol) with `modifiers` (key symbols held).
    void press(uint32_t key, std::initializer_list<uint32_t> modifiers = {})
    {
        for (uint32_t m : modifiers)
            fake(XCB_KEY_PRESS, m);
        fake(XCB_KEY_PRESS, key);
        fake(XCB_KEY_RELEASE, key);
        for (uint32_t m : modifiers)
            fake(XCB_KEY_RELEASE, m);
        xcb_flush(m_x);
    }
    void type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            press(uint32_t(static_cast<unsigned char>(*c)));
    }

    // The rectangles repainted twice or more in `ms` of quiet: the caret's blink among them.
    // The topmost is taken as the caret's line (notices blink lower down, in status bars).
    std::optional<xcb_rectangle_t> blinkingRectangle(int ms)
    {
        m_drawn.clear();
        pump(ms);
        std::map<std::tuple<int, int, int, int>, int> seen;
        for (const Drawn& d : m_drawn)
            ++seen[{d.area.y, d.area.x, d.area.width, d.area.height}];
        for (const auto& [r, count] : seen)
            if (count >= 2 && std::get<3>(r) >= 6)
                return xcb_rectangle_t{int16_t(std::get<1>(r)), int16_t(std::get<0>(r)), uint16_t(std::get<2>(r)),
                                       uint16_t(std::get<3>(r))};
        return std::nullopt;
    }
    // Waits for the next repaint of `r` (the caret blinking), so that the key after it has
    // the blink's whole period to itself.
    void waitForRepaintOf(const xcb_rectangle_t& r, int timeoutMs)
    {
        m_drawn.clear();
        pump(timeoutMs, [&] { return std::any_of(m_drawn.begin(), m_drawn.end(), [&](const Drawn& d) { return contains(d.area, r); }); });
    }

    // Runs `keys` (the command) and times it: to the first rectangle that `counts`, and the
    // longest stall until the program is idle again (`quietMs` without processor time).
    Timed time(const std::function<void()>& keys, const RepaintTest& counts, int quietMs = 300, int timeoutMs = 60000)
    {
        Timed r;
        pump(20); // answers to earlier pings are in
        int width = 0, height = 0;
        geometry(width, height);
        m_drawn.clear();
        setPinging(true);
        pump(20); // the window answers before the key
        m_stallMs = 0;
        const qint64 start = m_clock.nsecsElapsed();
        keys();
        QElapsedTimer t;
        t.start();
        qint64 last = cpuTicks(m_pid);
        qint64 lastWork = 0;
        while (t.elapsed() < timeoutMs) {
            pump(10);
            // A program may repaint in several rectangles (a loaded machine splits its updates):
            // the rectangles drawn since the key count together once they cover at least half
            // of the box around them.
            if (r.repaintMs < 0) {
                int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
                qint64 area = 0;
                for (const Drawn& d : m_drawn) {
                    left = std::min<int>(left, d.area.x);
                    top = std::min<int>(top, d.area.y);
                    right = std::max(right, d.area.x + d.area.width);
                    bottom = std::max(bottom, d.area.y + d.area.height);
                    area += qint64(d.area.width) * d.area.height;
                    const xcb_rectangle_t box{int16_t(left), int16_t(top), uint16_t(right - left), uint16_t(bottom - top)};
                    if (counts(d.area, width, height) || (area * 2 >= qint64(box.width) * box.height && counts(box, width, height))) {
                        r.repaintMs = double(d.atNs - start) / 1e6;
                        break;
                    }
                }
            }
            const qint64 now = cpuTicks(m_pid);
            if (now != last) {
                last = now;
                lastWork = t.elapsed();
            } else if (t.elapsed() - lastWork >= quietMs && r.repaintMs >= 0) {
                break;
            }
        }
        r.idleMs = double(lastWork);
        r.stallMs = stallMs();
        setPinging(false);
        return r;
    }

    // The longest wait for a ping's answer since `follow`, `time` or the last call; a ping
    // still unanswered counts for as long as it has waited.
    double stallMs()
    {
        double longest = m_stallMs;
        const qint64 now = m_clock.nsecsElapsed();
        for (const auto& [id, sent] : m_pending)
            longest = std::max(longest, double(now - sent) / 1e6);
        m_stallMs = 0;
        return longest;
    }

private:
    struct Drawn
    {
        xcb_rectangle_t area;
        qint64 atNs;
    };

    static bool contains(const xcb_rectangle_t& outer, const xcb_rectangle_t& inner)
    {
        const int cx = inner.x + inner.width / 2, cy = inner.y + inner.height / 2;
        return cx >= outer.x && cx < outer.x + outer.width && cy >= outer.y && cy < outer.y + outer.height;
    }

    xcb_atom_t atom(const char* name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    template <typename Use> void readProperty(xcb_window_t window, xcb_atom_t name, xcb_atom_t type, Use use)
    {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_x, xcb_get_property(m_x, 0, window, name, type, 0, 1024), nullptr), &std::free);
        if (!reply || reply->format != 32)
            return;
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        use(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }

    void geometry(int& width, int& height)
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
            xcb_get_geometry_reply(m_x, xcb_get_geometry(m_x, m_window), nullptr), &std::free);
        width = g ? g->width : 1;
        height = g ? g->height : 1;
    }

    // The program's largest normal window among the window manager's clients (not a splash
    // or a dialog shown before the main window).
    void findWindow()
    {
        std::vector<xcb_window_t> clients;
        readProperty(m_root, m_clients, XCB_ATOM_WINDOW, [&](const uint32_t* w, const uint32_t* end) { clients.assign(w, end); });
        int best = 0;
        for (xcb_window_t w : clients) {
            bool ours = false, normal = true;
            readProperty(w, m_pidAtom, XCB_ATOM_CARDINAL,
                         [&](const uint32_t* p, const uint32_t* end) { ours = p != end && qint64(*p) == m_pid; });
            readProperty(w, m_type, XCB_ATOM_ATOM, [&](const uint32_t* t, const uint32_t* end) { normal = t == end || *t == m_normal; });
            if (!ours || !normal)
                continue;
            xcb_window_t keep = m_window;
            m_window = w;
            int width = 0, height = 0;
            geometry(width, height);
            m_window = keep;
            if (width * height > best) {
                best = width * height;
                m_window = w;
            }
        }
        if (!m_window)
            return;
        const xcb_damage_damage_t damage = xcb_generate_id(m_x);
        xcb_damage_create(m_x, damage, m_window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_x);
        m_nextPingMs = 0;
    }

    void sendPing()
    {
        xcb_client_message_event_t ping{};
        ping.response_type = XCB_CLIENT_MESSAGE;
        ping.format = 32;
        ping.window = m_window;
        ping.type = m_protocols;
        ping.data.data32[0] = m_ping;
        ping.data.data32[1] = ++m_pingId; // the "time" slot comes back as it went
        ping.data.data32[2] = m_window;
        xcb_send_event(m_x, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ping));
        xcb_flush(m_x);
        m_pending[m_pingId] = m_clock.nsecsElapsed();
        m_nextPingMs = m_clock.elapsed() + kPingEveryMs;
    }

    void handle(const xcb_generic_event_t* event)
    {
        const int type = event->response_type & ~0x80;
        if (type == m_damageEvent) {
            const auto* d = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            m_drawn.push_back({d->area, m_clock.nsecsElapsed()});
            return;
        }
        if (type != XCB_CLIENT_MESSAGE)
            return;
        const auto* pong = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (pong->type != m_protocols || pong->data.data32[0] != m_ping || pong->data.data32[2] != m_window)
            return;
        const auto it = m_pending.find(pong->data.data32[1]);
        if (it == m_pending.end())
            return;
        m_stallMs = std::max(m_stallMs, double(m_clock.nsecsElapsed() - it->second) / 1e6);
        m_pending.erase(it);
    }

    void readKeyboard()
    {
        const xcb_setup_t* setup = xcb_get_setup(m_x);
        m_minKeycode = setup->min_keycode;
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
            xcb_get_keyboard_mapping_reply(
                m_x, xcb_get_keyboard_mapping(m_x, setup->min_keycode, uint8_t(setup->max_keycode - setup->min_keycode + 1)), nullptr),
            &std::free);
        if (!map)
            return;
        m_perKeycode = map->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        m_keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map.get()));
    }

    // Presses or lets go of the key that gives `keysym` unshifted.
    void fake(uint8_t what, uint32_t keysym)
    {
        for (size_t i = 0; m_perKeycode && i < m_keysyms.size(); i += m_perKeycode)
            if (m_keysyms[i] == keysym) {
                xcb_test_fake_input(m_x, what, uint8_t(m_minKeycode + i / m_perKeycode), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
                return;
            }
    }

    static constexpr qint64 kPingEveryMs = 5;
    xcb_connection_t* m_x = nullptr;
    xcb_window_t m_root = 0, m_window = 0;
    xcb_atom_t m_protocols = 0, m_ping = 0, m_pidAtom = 0, m_clients = 0, m_active = 0, m_type = 0, m_normal = 0;
    int m_damageEvent = -1;
    qint64 m_pid = 0;
    QElapsedTimer m_clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    qint64 m_nextPingMs = 0;
    bool m_pinging = false;
    uint32_t m_pingId = 0;
    std::map<uint32_t, qint64> m_pending;
    double m_stallMs = 0;
    double m_lastWorkMs = 0;
    std::vector<Drawn> m_drawn;
    int m_minKeycode = 8, m_perKeycode = 0;
    std::vector<xcb_keysym_t> m_keysyms;
};

} // namespace bench
