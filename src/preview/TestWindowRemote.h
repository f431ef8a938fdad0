#pragma once
// The browsers the test-browser wizard arranged, worked from the main window: after a save
// each of them reloads the page (F5), on command all of them page up or down together, and
// the close command puts every window back where it was and closes the browsers. The keys go
// out on a worker thread, with short pauses between windows; the window requests go through
// the desktop's window manager (X11 only).
#include <QObject>
#include <QRect>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>

#include "preview/TestBrowsersPanel.h"

class QThread;

namespace testwindows {
enum class Command { Refresh, Scroll };

// What is done to the windows: the desktop's in the program, recorders in tests. Called from
// the worker thread too.
class WindowRequests
{
public:
    virtual ~WindowRequests() = default;
    virtual void activate(quint64 id) const = 0;
    virtual bool sendKey(quint64 id, quint32 keysym) const = 0;
    virtual void place(quint64 id, const QRect& rect) const = 0;
    virtual void minimise(quint64 id) const = 0;
    virtual void close(quint64 id) const = 0;
};
// The desktop's window manager.
const WindowRequests& desktopRequests();

// F5 for a refresh; for a scroll Page Down with the option "pagedown", else Page Up.
quint32 keyOf(Command command, const QString& option);
// A save of `file` reloads the browsers when they were arranged for that file.
bool refreshesAfterSave(const QVector<BrowserWindowRecord>& list, const QString& file);
// One pass over the browser entries (from the second on), `pauseMs` before and after each:
// a Chrome window is brought to the front first, since it takes keys only there. When any
// was, the main window (the first entry) comes to the front again. Stops when `stop` says so.
void sendToBrowsers(const QVector<BrowserWindowRecord>& list, Command command, const QString& option, const WindowRequests& requests,
                    int pauseMs, const std::function<bool()>& stop = {});
// Every window back to its listed rectangle and state, the browsers closed, the main window
// to the front, and the list emptied.
void closeAll(QVector<BrowserWindowRecord>& list, const WindowRequests& requests);
} // namespace testwindows

class TestWindowRemote : public QObject
{
    Q_OBJECT
public:
    explicit TestWindowRemote(QObject* parent = nullptr);
    ~TestWindowRemote() override; // waits for a pass still sending keys

    // Starts a pass on the worker; false when nothing is listed or another pass runs.
    bool start(testwindows::Command command, const QString& option = QString());
    // `requests` outlives this.
    void setRequests(const testwindows::WindowRequests& requests) { m_requests = &requests; }
    void setPause(int ms) { m_pauseMs = ms; }

signals:
    // A pass ended: the document may take the focus back.
    void finished();

private:
    const testwindows::WindowRequests* m_requests;
    int m_pauseMs = 120;
    QThread* m_thread = nullptr;
    std::shared_ptr<std::atomic_bool> m_stop = std::make_shared<std::atomic_bool>(false);
};
