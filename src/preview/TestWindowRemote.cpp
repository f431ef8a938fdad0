/*
 * Sends keys, placement and close requests to the windows in a list whose entry 0 is the main
 * window and whose browsers start at index 1. TestWindowRemote::start() copies the list into a
 * worker thread that runs sendToBrowsers(). A non-null m_thread marks a running pass, and m_stop
 * is the flag, shared with the worker, by which the destructor cuts one short.
 */
#include "preview/TestWindowRemote.h"

#include <QThread>

#include "platform/DesktopWindows.h"

namespace {
constexpr quint32 kF5 = 0xffc2;
constexpr quint32 kPageUp = 0xff55;
constexpr quint32 kPageDown = 0xff56;
} // namespace

namespace testwindows {

namespace {
class DesktopRequests : public WindowRequests
{
public:
    void activate(quint64 id) const override { DesktopWindows::activate(id); }
    bool sendKey(quint64 id, quint32 key) const override { return DesktopWindows::sendKey(id, key); }
    void place(quint64 id, const QRect& rect) const override { DesktopWindows::place(id, rect); }
    void minimise(quint64 id) const override { DesktopWindows::minimise(id); }
    void close(quint64 id) const override { DesktopWindows::close(id); }
};
} // namespace

const WindowRequests& desktopRequests()
{
    static const DesktopRequests desktop;
    return desktop;
}

quint32 keyOf(Command command, const QString& option)
{
    if (command == Command::Refresh)
        return kF5;
    return option == QStringLiteral("pagedown") ? kPageDown : kPageUp;
}

bool refreshesAfterSave(const QVector<BrowserWindowRecord>& list, const QString& file)
{
    // Entry 0 carries the file the browsers were arranged for. An empty name is refused first, as
    // it would match an entry without a file.
    return !file.isEmpty() && list.size() >= 2 && list.first().fileName == file;
}

void sendToBrowsers(const QVector<BrowserWindowRecord>& list, Command command, const QString& option, const WindowRequests& requests,
                    int pauseMs, const std::function<bool()>& stop)
{
    if (list.size() < 2)
        return;
    const quint32 key = keyOf(command, option);
    bool raised = false;
    // The stop is asked for once per window, so an ending program waits out the window in hand:
    // two pauses, 240 ms at the default 120.
    for (qsizetype i = 1; i < list.size() && !(stop && stop()); ++i) {
        const BrowserWindowRecord& r = list[i];
        if (!r.handle)
            continue;
        QThread::msleep(pauseMs);
        if (r.line.contains(QStringLiteral("Google Chrome"))) {
            requests.activate(r.handle);
            raised = true;
        }
        requests.sendKey(r.handle, key);
        QThread::msleep(pauseMs);
    }
    if (raised && list.first().handle)
        requests.activate(list.first().handle);
}

void closeAll(QVector<BrowserWindowRecord>& list, const WindowRequests& requests)
{
    for (const BrowserWindowRecord& r : std::as_const(list)) {
        if (!r.handle)
            continue;
        // Placing comes before minimising, so a window that was minimised gets its rectangle back
        // as well.
        if (r.rect.isValid())
            requests.place(r.handle, r.rect);
        if (r.showState == 2)
            requests.minimise(r.handle);
    }
    for (qsizetype i = 1; i < list.size(); ++i)
        if (list[i].handle)
            requests.close(list[i].handle);
    if (!list.isEmpty() && list.first().handle)
        requests.activate(list.first().handle);
    list.clear();
}

} // namespace testwindows

TestWindowRemote::TestWindowRemote(QObject* parent) : QObject(parent), m_requests(&testwindows::desktopRequests())
{}

TestWindowRemote::~TestWindowRemote()
{
    // The flag must be set before the wait, or the wait would last for the whole pass.
    m_stop->store(true);
    if (m_thread)
        m_thread->wait();
}

bool TestWindowRemote::start(testwindows::Command command, const QString& option)
{
    const QVector<BrowserWindowRecord> list = registeredBrowsers();
    if (list.size() < 2 || m_thread)
        return false;
    m_stop->store(false);
    m_thread = QThread::create([list, command, option, requests = m_requests, pause = m_pauseMs, stop = m_stop] {
        testwindows::sendToBrowsers(list, command, option, *requests, pause, [stop] { return stop->load(); });
    });
    // The slot runs on this object's thread, not the worker. m_thread is cleared before the
    // signal, so a listener can start the next pass at once.
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->deleteLater();
        m_thread = nullptr;
        emit finished();
    });
    m_thread->start();
    return true;
}
