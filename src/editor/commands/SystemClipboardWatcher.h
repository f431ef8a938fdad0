#pragma once
// Feeds the clipboard history with the texts copied anywhere on the desktop, while the user has
// chosen that source. Data that a password manager marks as secret is never recorded.
//
// Qt reports clipboard changes of other programs under X11; under Wayland only while one of
// this program's windows has the keyboard focus.
#include <QObject>

class ClipboardHistory;
class QClipboard;
class QMimeData;

class SystemClipboardWatcher : public QObject
{
    Q_OBJECT
public:
    SystemClipboardWatcher(ClipboardHistory& history, QClipboard* clipboard, QObject* parent = nullptr);

    // The data carries the password managers' hint "x-kde-passwordManagerHint" = "secret".
    static bool isSecret(const QMimeData* data);
    // What the watcher does when the clipboard changed; public for tests.
    void clipboardChanged();

private:
    ClipboardHistory& m_history;
    QClipboard* m_clipboard;
};
