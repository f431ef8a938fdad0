#pragma once
// A user at the keyboard, seen from the X server: the benches that time a command as the user
// meets it start the program on a display of their own with a window manager, press its keys
// and wait for what the user waits for, the same way for every program.
// - Keys go through the XTEST extension, as a keyboard's do: they reach the window that has the
//   focus through the server. A letter the keyboard map lacks (ö, ő) gets a spare key first.
// - What the program draws is seen through the DAMAGE extension: every rectangle drawn into one
//   of its windows arrives as an event, timed when it arrives.
// - A stall is seen through `_NET_WM_PING` (see WindowPing.h), sent every few milliseconds to the
//   main window: the longest wait for an answer is the longest time a key would have waited.
// - The program's windows are the window manager's clients (`_NET_CLIENT_LIST`) that carry its
//   process id; a window that appears after a key (a result box, a dialog) is noticed when the
//   manager lists it and timed at its first drawing.
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <poll.h>
#include <set>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include "BenchSupport.h"
#include "utils/IniFile.h"

namespace bench {

// X key symbols the benches press.
namespace key {
constexpr uint32_t control = 0xffe3, shift = 0xffe1, alt = 0xffe9, tab = 0xff09, enter = 0xff0d, escape = 0xff1b;
} // namespace key

// An X server of the bench's own (Xvfb) with a window manager (openbox) running on it, so that
// every run meets a user's conditions whatever display the bench was started from.
class UserDisplay
{
public:
    UserDisplay()
    {
        m_server.setStandardErrorFile(QProcess::nullDevice());
        // -displayfd writes the number of a free display once the server listens.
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
        if (!m_manager.waitForStarted(10000) || !managerRuns()) {
            m_name.clear();
            return;
        }
    }
    ~UserDisplay()
    {
        for (QProcess* p : {&m_manager, &m_server}) {
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    UserDisplay(const UserDisplay&) = delete;
    UserDisplay& operator=(const UserDisplay&) = delete;

    // ":N"; empty when the server or its window manager did not start.
    QString name() const { return m_name; }

    // The environment of a program started on this display (a home of its own, see runEnvironment).
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = runEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return env;
    }

private:
    // A program mapped before the manager took the screen would stay without one: the manager
    // is up once it names itself on the root window (_NET_SUPPORTING_WM_CHECK).
    bool managerRuns()
    {
        const QByteArray name = m_name.toLatin1();
        xcb_connection_t* x = xcb_connect(name.constData(), nullptr);
        bool up = false;
        if (!xcb_connection_has_error(x)) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
            const char check[] = "_NET_SUPPORTING_WM_CHECK";
            std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
                xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(sizeof check - 1), check), nullptr), &std::free);
            const QDeadlineTimer deadline(20000);
            while (atom && !up && !deadline.hasExpired()) {
                std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
                    xcb_get_property_reply(x, xcb_get_property(x, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr), &std::free);
                up = reply && xcb_get_property_value_length(reply.get()) == 4;
                if (!up)
                    QThread::msleep(20);
            }
        }
        xcb_disconnect(x);
        return up;
    }

    QProcess m_server, m_manager;
    QString m_name;
};

// What a command cost the user, in milliseconds from its key (-1: not seen).
struct UserWait
{
    double newWindowMs = -1; // a window that appeared after the key first drawn (a result box)
    double lastPaintMs = -1; // the main window's last drawing until the program was idle (caret blinks left out)
    double idleMs = -1;      // the program's last processor time
    double stallMs = 0;      // the longest time the main window did not answer
};

class UserDriver
{
public:
    // What a timed command waits for.
    enum class Until { NewWindow, Idle };

    explicit UserDriver(const QString& display)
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
        // The answers to pings come back to the root; the client list changes there.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_x, m_root, XCB_CW_EVENT_MASK, &mask);
        m_protocols = atom("WM_PROTOCOLS");
        m_ping = atom("_NET_WM_PING");
        m_pidAtom = atom("_NET_WM_PID");
        m_clients = atom("_NET_CLIENT_LIST");
        m_active = atom("_NET_ACTIVE_WINDOW");
        m_type = atom("_NET_WM_WINDOW_TYPE");
        m_normal = atom("_NET_WM_WINDOW_TYPE_NORMAL");
        m_name = atom("_NET_WM_NAME");
        m_utf8 = atom("UTF8_STRING");
        std::free(xcb_damage_query_version_reply(m_x, xcb_damage_query_version(m_x, 1, 1), nullptr));
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_x, &xcb_damage_id);
        m_damageEvent = damage && damage->present ? damage->first_event + XCB_DAMAGE_NOTIFY : -1;
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(m_x, &xcb_test_id);
        m_hasTest = test && test->present;
        readKeyboard();
    }
    ~UserDriver()
    {
        if (m_x)
            xcb_disconnect(m_x);
    }
    UserDriver(const UserDriver&) = delete;
    UserDriver& operator=(const UserDriver&) = delete;

    bool connected() const { return m_x && m_damageEvent >= 0 && m_hasTest; }

    // Gives every character of `text` a key, before a program that will read them starts
    // (a program reads the keyboard map at its start; a change later reaches it late).
    void prepareKeys(const QString& text)
    {
        for (const char32_t c : text.toUcs4())
            if (!keyOf(keysymOf(c)).code)
                addKey(keysymOf(c));
    }

    // Watches the program `pid` from now: its windows as the window manager lists them.
    void follow(qint64 pid)
    {
        m_pid = pid;
        m_windows.clear();
        // The X server hands a new program the ids its predecessor's windows had (their damage
        // went with them): each window of this program is watched afresh.
        m_watched.clear();
        m_main = 0;
        m_drawn.clear();
        m_pending.clear();
        readClients();
    }
    bool hasWindow() const { return m_main != 0; }

    // Waits until the program has a window and used no processor time for `quietMs`.
    bool waitIdle(int quietMs, int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        qint64 last = cpuTicks(m_pid), lastWork = 0;
        while (t.elapsed() < timeoutMs) {
            pump(10);
            const qint64 now = cpuTicks(m_pid);
            if (now < 0)
                return false; // the program has gone
            if (now != last) {
                last = now;
                lastWork = t.elapsed();
            } else if (m_main && t.elapsed() - lastWork >= quietMs) {
                return true;
            }
        }
        return false;
    }

    // Waits until a window of the program that was not there at the call is drawn and holds
    // the keyboard (a dialog opened by a key), then until the program is idle.
    bool waitNewWindow(const std::function<void()>& keys, int timeoutMs = 20000)
    {
        const std::set<xcb_window_t> before = windowIds();
        keys();
        bool active = false;
        pump(timeoutMs, [&] {
            const Window* w = newWindow(before);
            return w && w->firstPaintNs >= 0 && (active = activeWindow() == w->id);
        });
        return active && waitIdle(200, timeoutMs);
    }

    // Gives the main window the keyboard, as a click on it would.
    bool activate()
    {
        if (!m_main)
            return false;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = m_main;
        message.type = m_active;
        message.data.data32[0] = 2; // from a pager: honoured at once
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_x, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_x);
        bool active = false;
        pump(3000, [&] { return (active = activeWindow() == m_main); });
        return active;
    }

    // Presses and lets go of `keysym` with `modifiers` held.
    void press(uint32_t keysym, std::initializer_list<uint32_t> modifiers = {})
    {
        const Key k = keyOf(keysym);
        std::vector<uint8_t> held;
        for (uint32_t m : modifiers)
            held.push_back(keyOf(m).code);
        if (k.shifted)
            held.push_back(keyOf(key::shift).code);
        for (uint8_t m : held)
            fake(XCB_KEY_PRESS, m);
        fake(XCB_KEY_PRESS, k.code);
        fake(XCB_KEY_RELEASE, k.code);
        for (auto m = held.rbegin(); m != held.rend(); ++m)
            fake(XCB_KEY_RELEASE, *m);
        xcb_flush(m_x);
    }
    // Types `text` a key at a time, letting the program take each (as a fast typist would).
    void type(const QString& text)
    {
        for (const char32_t c : text.toUcs4()) {
            press(keysymOf(c));
            pump(2);
        }
    }

    // Runs `keys` (the command's last key) and waits `until`; the figures from the moment the
    // key went out. Idle is `quietMs` without processor time.
    UserWait time(const std::function<void()>& keys, Until until, int quietMs = 300, int timeoutMs = 180000)
    {
        UserWait r;
        pump(20); // answers to earlier pings are in
        m_drawn.clear();
        m_pending.clear();
        m_pinging = true;
        // Known by name: a window the command hides (the find window behind its result box)
        // leaves the list as the new one joins it.
        const std::set<xcb_window_t> windowsBefore = windowIds();
        qint64 last = cpuTicks(m_pid), lastWorkNs = 0;
        const qint64 start = m_clock.nsecsElapsed();
        keys();
        const auto sinceKey = [&](qint64 ns) { return double(ns - start) / 1e6; };
        while (sinceKey(m_clock.nsecsElapsed()) < timeoutMs) {
            pump(5);
            if (const Window* w = until == Until::NewWindow ? newWindow(windowsBefore) : nullptr; w && w->firstPaintNs >= 0) {
                r.newWindowMs = sinceKey(w->firstPaintNs);
                break;
            }
            const qint64 now = cpuTicks(m_pid);
            if (now < 0)
                break;
            if (now != last) {
                last = now;
                lastWorkNs = m_clock.nsecsElapsed();
            } else if (until == Until::Idle && lastWorkNs > 0 && sinceKey(m_clock.nsecsElapsed()) - sinceKey(lastWorkNs) >= quietMs) {
                r.idleMs = sinceKey(lastWorkNs);
                break;
            }
        }
        // NORVANE_BENCH_TRACE=1 lists every drawing after the key: when and where it was.
        static const bool trace = qEnvironmentVariableIntValue("NORVANE_BENCH_TRACE") == 1;
        for (const Drawn& d : m_drawn) {
            if (trace)
                std::fprintf(stderr, "drawn %8.1f ms  window %s  %dx%d at %d,%d\n", sinceKey(d.atNs), d.window == m_main ? "main" : "other",
                             d.area.width, d.area.height, d.area.x, d.area.y);
            if (d.window == m_main && d.area.width > 4 && (r.idleMs < 0 || sinceKey(d.atNs) <= r.idleMs + 15))
                r.lastPaintMs = std::max(r.lastPaintMs, sinceKey(d.atNs));
        }
        if (trace)
            std::fprintf(stderr, "idle at %.1f ms\n", r.idleMs);
        r.stallMs = longestStall();
        m_pinging = false;
        return r;
    }

    // The main window's title.
    QString title()
    {
        if (!m_main)
            return {};
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_x, xcb_get_property(m_x, 0, m_main, m_name, m_utf8, 0, 1024), nullptr), &std::free);
        if (!reply)
            return {};
        return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get()));
    }

    // The keyboard's owner: the manager's active window.
    xcb_window_t activeWindow()
    {
        xcb_window_t active = 0;
        readProperty(m_root, m_active, XCB_ATOM_WINDOW, [&](const uint32_t* w, const uint32_t* end) { active = w != end ? *w : 0; });
        return active;
    }

    // Turns the display's events for `ms`, or until `done`.
    void pump(
        int ms, const std::function<bool()>& done = [] { return false; })
    {
        const QDeadlineTimer deadline(ms);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_x)) {
                handle(event);
                std::free(event);
            }
            if (m_pinging && m_main && m_clock.elapsed() >= m_nextPingMs)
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

private:
    struct Window
    {
        xcb_window_t id;
        qint64 firstPaintNs;
    };
    struct Drawn
    {
        xcb_window_t window;
        xcb_rectangle_t area;
        qint64 atNs;
    };
    struct Key
    {
        uint8_t code = 0;
        bool shifted = false;
    };

    std::set<xcb_window_t> windowIds() const
    {
        std::set<xcb_window_t> ids;
        for (const Window& w : m_windows)
            ids.insert(w.id);
        return ids;
    }
    // The latest window of the program that is not among `before`.
    const Window* newWindow(const std::set<xcb_window_t>& before) const
    {
        for (auto w = m_windows.rbegin(); w != m_windows.rend(); ++w)
            if (!before.count(w->id))
                return &*w;
        return nullptr;
    }

    static uint32_t keysymOf(char32_t c)
    {
        if (c == U'\n')
            return key::enter;
        if (c == U'\t')
            return key::tab;
        // Latin-1 letters are their own key symbols; the rest are Unicode's, marked.
        return c < 0x100 ? uint32_t(c) : 0x01000000u | uint32_t(c);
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
            xcb_get_property_reply(m_x, xcb_get_property(m_x, 0, window, name, type, 0, 4096), nullptr), &std::free);
        if (!reply || reply->format != 32)
            return;
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        use(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }

    // The program's windows among the manager's clients, in the order they came; the main
    // window is its first normal one. A window hidden leaves the list and is new when shown again.
    void readClients()
    {
        std::vector<xcb_window_t> clients;
        readProperty(m_root, m_clients, XCB_ATOM_WINDOW, [&](const uint32_t* w, const uint32_t* end) { clients.assign(w, end); });
        std::erase_if(m_windows, [&](const Window& known) { return std::find(clients.begin(), clients.end(), known.id) == clients.end(); });
        for (xcb_window_t w : clients) {
            if (std::any_of(m_windows.begin(), m_windows.end(), [&](const Window& known) { return known.id == w; }))
                continue;
            bool ours = false, normal = true;
            readProperty(w, m_pidAtom, XCB_ATOM_CARDINAL,
                         [&](const uint32_t* p, const uint32_t* end) { ours = p != end && qint64(*p) == m_pid; });
            if (!ours)
                continue;
            readProperty(w, m_type, XCB_ATOM_ATOM, [&](const uint32_t* t, const uint32_t* end) { normal = t == end || *t == m_normal; });
            m_windows.push_back({w, -1});
            if (m_watched.insert(w).second) {
                xcb_damage_create(m_x, xcb_generate_id(m_x), w, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(m_x);
            }
            if (!m_main && normal)
                m_main = w;
        }
    }

    void sendPing()
    {
        xcb_client_message_event_t ping{};
        ping.response_type = XCB_CLIENT_MESSAGE;
        ping.format = 32;
        ping.window = m_main;
        ping.type = m_protocols;
        ping.data.data32[0] = m_ping;
        ping.data.data32[1] = ++m_pingId; // the time slot comes back as it went: it names the ping
        ping.data.data32[2] = m_main;
        xcb_send_event(m_x, 0, m_main, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ping));
        xcb_flush(m_x);
        m_pending[m_pingId] = m_clock.nsecsElapsed();
        m_nextPingMs = m_clock.elapsed() + kPingEveryMs;
    }

    // The longest wait for an answer since the pings started; one still waiting counts as long
    // as it has waited.
    double longestStall()
    {
        double longest = m_stallMs;
        const qint64 now = m_clock.nsecsElapsed();
        for (const auto& [id, sent] : m_pending)
            longest = std::max(longest, double(now - sent) / 1e6);
        m_pending.clear();
        m_stallMs = 0;
        return longest;
    }

    void handle(const xcb_generic_event_t* event)
    {
        const int type = event->response_type & ~0x80;
        if (type == m_damageEvent) {
            const auto* d = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            const qint64 now = m_clock.nsecsElapsed();
            m_drawn.push_back({d->drawable, d->area, now});
            for (Window& w : m_windows)
                if (w.id == d->drawable && w.firstPaintNs < 0)
                    w.firstPaintNs = now;
            return;
        }
        if (type == XCB_PROPERTY_NOTIFY) {
            if (reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == m_clients && m_pid)
                readClients();
            return;
        }
        if (type != XCB_CLIENT_MESSAGE)
            return;
        const auto* pong = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (pong->type != m_protocols || pong->data.data32[0] != m_ping || pong->data.data32[2] != m_main)
            return;
        if (const auto it = m_pending.find(pong->data.data32[1]); it != m_pending.end()) {
            m_stallMs = std::max(m_stallMs, double(m_clock.nsecsElapsed() - it->second) / 1e6);
            m_pending.erase(it);
        }
    }

    void readKeyboard()
    {
        const xcb_setup_t* setup = xcb_get_setup(m_x);
        m_minKeycode = setup->min_keycode;
        m_maxKeycode = setup->max_keycode;
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
            xcb_get_keyboard_mapping_reply(m_x, xcb_get_keyboard_mapping(m_x, setup->min_keycode, uint8_t(m_maxKeycode - m_minKeycode + 1)),
                                           nullptr),
            &std::free);
        if (!map)
            return;
        m_perKeycode = map->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        m_keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map.get()));
    }

    // The key that gives `keysym`, unshifted where one does.
    Key keyOf(uint32_t keysym) const
    {
        for (int column = 0; column < 2 && column < m_perKeycode; ++column)
            for (size_t i = 0; i + column < m_keysyms.size(); i += m_perKeycode)
                if (m_keysyms[i + column] == keysym)
                    return {uint8_t(m_minKeycode + i / m_perKeycode), column == 1};
        return {};
    }

    // Puts `keysym` on a key that gives nothing.
    void addKey(uint32_t keysym)
    {
        for (size_t i = 0; m_perKeycode && i < m_keysyms.size(); i += m_perKeycode) {
            if (!std::all_of(m_keysyms.begin() + i, m_keysyms.begin() + i + m_perKeycode, [](xcb_keysym_t s) { return s == 0; }))
                continue;
            std::vector<xcb_keysym_t> row(m_perKeycode, 0);
            row[0] = row[1 % m_perKeycode] = keysym;
            const uint8_t code = uint8_t(m_minKeycode + i / m_perKeycode);
            xcb_change_keyboard_mapping(m_x, 1, code, uint8_t(m_perKeycode), row.data());
            xcb_flush(m_x);
            std::copy(row.begin(), row.end(), m_keysyms.begin() + i);
            return;
        }
    }

    void fake(uint8_t what, uint8_t code)
    {
        if (code)
            xcb_test_fake_input(m_x, what, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    static constexpr qint64 kPingEveryMs = 5;
    xcb_connection_t* m_x = nullptr;
    xcb_window_t m_root = 0, m_main = 0;
    xcb_atom_t m_protocols = 0, m_ping = 0, m_pidAtom = 0, m_clients = 0, m_active = 0, m_type = 0, m_normal = 0, m_name = 0, m_utf8 = 0;
    int m_damageEvent = -1;
    bool m_hasTest = false;
    qint64 m_pid = 0;
    QElapsedTimer m_clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    std::vector<Window> m_windows;
    std::set<xcb_window_t> m_watched; // windows with a damage record
    std::vector<Drawn> m_drawn;
    bool m_pinging = false;
    qint64 m_nextPingMs = 0;
    uint32_t m_pingId = 0;
    std::map<uint32_t, qint64> m_pending;
    double m_stallMs = 0;
    int m_minKeycode = 8, m_maxKeycode = 255, m_perKeycode = 0;
    std::vector<xcb_keysym_t> m_keysyms;
};

// A program started on the display as a user starts it, watched by the driver from its start
// and ended with the object.
class UserProgram
{
public:
    UserProgram(UserDriver& driver, const QString& command, const QStringList& args, const QProcessEnvironment& env)
    {
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(command, args);
        if (m_process.waitForStarted(10000))
            driver.follow(m_process.processId());
    }
    ~UserProgram()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    UserProgram(const UserProgram&) = delete;
    UserProgram& operator=(const UserProgram&) = delete;

    bool running() const { return m_process.state() == QProcess::Running; }
    double rssMb() const { return double(statusKb(QString::number(m_process.processId()), "VmRSS")) / 1024.0; }

private:
    QProcess m_process;
};

// Norvane's data folder as a user has it after the first start (which greets the user with
// its welcome window): written once by an unmeasured start, copied afresh for every start so
// that none opens again the tabs another left.
class UserDataFolder
{
public:
    // A run's first operation shows a tip: the tip bar slides in above the status bar a pixel
    // every 15 ms and the window keeps drawing until it is in, long after the result. Benches
    // that time the result make the folder with Tips::Off, which turns them off in the user's
    // settings (NORVANE_BENCH_TIPS=1 leaves them on, to see the slide).
    enum class Tips { On, Off };
    UserDataFolder(const QString& program, const QProcessEnvironment& env, Tips tips = Tips::On)
        : m_program(program), m_env(env), m_tipsOff(tips == Tips::Off && qEnvironmentVariableIntValue("NORVANE_BENCH_TIPS") != 1)
    {}

    // "--data" and a fresh copy, the folder of `program` started once.
    QStringList arguments()
    {
        prepared();
        m_copies.push_back(std::make_unique<QTemporaryDir>());
        copyTree(m_prepared.path(), m_copies.back()->path());
        return {QStringLiteral("--data"), m_copies.back()->path()};
    }
    // The folder every copy is made from, after the program's one start (a bench changes a
    // setting there).
    QString prepared()
    {
        if (!m_ready) {
            m_ready = true;
            runToIdle(m_program, {QStringLiteral("--data"), m_prepared.path()}, m_env);
            if (m_tipsOff) {
                IniFile settings(QDir(m_prepared.path()).filePath(QStringLiteral("config.ini")));
                settings.writeString(QStringLiteral("Program"), QStringLiteral("TipDelay"), QStringLiteral("0"));
                settings.save();
            }
        }
        return m_prepared.path();
    }

private:
    QString m_program;
    QProcessEnvironment m_env;
    bool m_tipsOff;
    QTemporaryDir m_prepared;
    bool m_ready = false;
    std::vector<std::unique_ptr<QTemporaryDir>> m_copies;
};

// The program the benches measure: the build's own, or another build named in
// NORVANE_BENCH_PROGRAM (an earlier one, to compare).
inline QString measuredProgram()
{
    return qEnvironmentVariable("NORVANE_BENCH_PROGRAM", QStringLiteral(NORVANE_PROGRAM));
}

// Rounds of a bench that times whole programs: NORVANE_BENCH_ROUNDS, else `full` (1 in a smoke run).
inline int userRounds(int full = 5)
{
    const int asked = qEnvironmentVariableIntValue("NORVANE_BENCH_ROUNDS");
    return sized(asked > 0 ? asked : full, 1);
}

} // namespace bench
