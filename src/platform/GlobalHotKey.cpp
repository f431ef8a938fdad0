/*
 * Turns one Qt key combination into an X11 key grab on the root window and reports its presses as
 * a signal. grab() translates the key to a keysym, finds the key code that carries it in the
 * current keyboard mapping, and grabs that code once per lock state; the native event filter then
 * matches incoming key presses against the stored code and modifiers. A stored key code of 0 means
 * that nothing is held, and both release() and the filter test it first. The application object
 * must exist before an instance does, because the constructor installs the filter on it.
 */
#include "platform/GlobalHotKey.h"
#include "platform/X11Connection.h"

#include <QGuiApplication>

#include <cstdlib>

namespace {
using x11::connection;
using x11::rootWindow;

// The first key code whose mapping holds `keysym`; 0 when none does.
quint8 keycodeOf(xcb_connection_t* c, quint32 keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    // X key codes lie within 8 to 255, so the count is at most 248 and fits the byte the request
    // takes.
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), quint8(count)), nullptr);
    if (!map)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    // The reply is one flat array with a row of `perCode` keysyms per key code: with `first` 8 and
    // 7 per code, index 16 is in row 2, so key code 10.
    const int perCode = map->keysyms_per_keycode;
    quint8 found = 0;
    for (int i = 0; i < count && !found; ++i)
        for (int j = 0; j < perCode; ++j)
            if (syms[i * perCode + j] == keysym) {
                found = quint8(first + i);
                break;
            }
    std::free(map);
    return found;
}

// The lock states a grab must also cover: Caps Lock, Num Lock (Mod2) and both.
constexpr quint16 kLockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
} // namespace

GlobalHotKey::GlobalHotKey(QObject* parent) : QObject(parent)
{
    qApp->installNativeEventFilter(this);
}

GlobalHotKey::~GlobalHotKey()
{
    release();
    qApp->removeNativeEventFilter(this);
}

QString GlobalHotKey::unavailableReason()
{
    if (connection())
        return {};
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        return QStringLiteral("Wayland alatt a program nem kaphat gyorsbillentyűt más programok ablakaiból; "
                              "a globális gyorsbillentyű csak X11 munkamenetben érhető el.");
    return QStringLiteral("A globális gyorsbillentyű csak X11 munkamenetben érhető el.");
}

quint32 GlobalHotKey::keysymOf(int qtKey)
{
    // Qt numbers letters by their capitals: Key_A is 0x41 and becomes 0x61, the keysym of "a".
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return quint32(qtKey - Qt::Key_A + 'a'); // the unshifted letter
    if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_ydiaeresis)
        return quint32(qtKey); // Latin-1 keys share their codes
    // Function keys run on without gaps in both numberings: F5 gives 0xFFBE + 4 = 0xFFC2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return quint32(0xFFBE + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Escape:
        return 0xFF1B;
    case Qt::Key_Tab:
        return 0xFF09;
    case Qt::Key_Backspace:
        return 0xFF08;
    case Qt::Key_Return:
        return 0xFF0D;
    case Qt::Key_Enter:
        return 0xFF8D;
    case Qt::Key_Insert:
        return 0xFF63;
    case Qt::Key_Delete:
        return 0xFFFF;
    case Qt::Key_Pause:
        return 0xFF13;
    case Qt::Key_Print:
        return 0xFF61;
    case Qt::Key_Home:
        return 0xFF50;
    case Qt::Key_End:
        return 0xFF57;
    case Qt::Key_Left:
        return 0xFF51;
    case Qt::Key_Up:
        return 0xFF52;
    case Qt::Key_Right:
        return 0xFF53;
    case Qt::Key_Down:
        return 0xFF54;
    case Qt::Key_PageUp:
        return 0xFF55;
    case Qt::Key_PageDown:
        return 0xFF56;
    default:
        return 0;
    }
}

bool GlobalHotKey::grab(const QKeySequence& keys)
{
    // The old combination goes first, so a failed call leaves nothing grabbed.
    release();
    xcb_connection_t* c = connection();
    if (!c || keys.isEmpty())
        return false;
    const QKeyCombination combination = keys[0];
    const quint8 keycode = keycodeOf(c, keysymOf(combination.key()));
    if (!keycode)
        return false;
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    quint16 modifiers = 0;
    if (mods & Qt::ShiftModifier)
        modifiers |= XCB_MOD_MASK_SHIFT;
    if (mods & Qt::ControlModifier)
        modifiers |= XCB_MOD_MASK_CONTROL;
    if (mods & Qt::AltModifier)
        modifiers |= XCB_MOD_MASK_1;
    if (mods & Qt::MetaModifier)
        modifiers |= XCB_MOD_MASK_4;
    bool ok = true;
    // X matches a grab's modifiers exactly, so each lock state needs its own grab. The checked
    // call waits for the server's answer, which makes a refusal known here.
    for (quint16 lock : kLockMasks) {
        xcb_generic_error_t* error = xcb_request_check(
            c, xcb_grab_key_checked(c, 1, rootWindow(c), modifiers | lock, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error) {
            ok = false;
            std::free(error);
        }
    }
    // Stored before the result is looked at: release() works from these fields and would return at
    // once on a key code of 0, leaving the grabs that did succeed.
    m_keycode = keycode;
    m_modifiers = modifiers;
    if (!ok) // another program holds it
        release();
    return ok;
}

void GlobalHotKey::release()
{
    if (!m_keycode)
        return;
    if (xcb_connection_t* c = connection()) {
        for (quint16 lock : kLockMasks)
            xcb_ungrab_key(c, m_keycode, rootWindow(c), m_modifiers | lock);
        // Ungrab requests have no reply to wait for, so without the flush they could stay in the
        // output buffer.
        xcb_flush(c);
    }
    m_keycode = 0;
    m_modifiers = 0;
}

bool GlobalHotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_keycode || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client; the type is in the lower seven.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // Lock bits are masked out of the state: Ctrl with Num Lock on arrives as 0x14 and compares as
    // 0x04.
    constexpr quint16 relevant = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
    if (key->detail != m_keycode || (key->state & relevant) != m_modifiers)
        return false;
    emit pressed();
    return true;
}
