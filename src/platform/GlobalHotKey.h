#pragma once
// One key combination that reaches the program while any other program is active: on X11 the
// key is grabbed on the root window (whatever the Num Lock and Caps Lock states). Wayland gives
// programs no such grab; `unavailableReason` says so in the user's words.
#include <QAbstractNativeEventFilter>
#include <QKeySequence>
#include <QObject>

class GlobalHotKey : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit GlobalHotKey(QObject* parent = nullptr);
    ~GlobalHotKey() override;

    // Empty where global keys work; else why not, as a sentence for the user.
    static QString unavailableReason();
    // The X keysym of a key of Qt (letters, digits, Latin-1 signs, function and editing keys);
    // 0 for a key without one.
    static quint32 keysymOf(int qtKey);

    // Grabs the first combination of `keys` in place of the one held; false when it has no key,
    // the display has no such key, or another program holds the combination.
    bool grab(const QKeySequence& keys);
    void release();
    bool grabbed() const { return m_keycode != 0; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void pressed();

private:
    quint8 m_keycode = 0;
    quint16 m_modifiers = 0;
};
