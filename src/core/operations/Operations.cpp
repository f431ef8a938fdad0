/*
 * Keeps a list of work entries behind one mutex, from the start over progress and stop marks to
 * the result. A worker calls start() or begin(), passes the returned id to setProgress() and
 * stopRequested(), and closes with finish(); RunningOperation ties these calls to the lifetime of
 * an object. The queries hand out copies, so the static caption and menu functions work on them
 * without the lock. Signals are emitted after the locked block has ended, because a directly
 * called receiver that queries the list would otherwise deadlock on the mutex.
 */
#include "core/operations/Operations.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QLocale>
#include <QMutexLocker>
#include <QTime>

#include "core/ProcessFlags.h"

namespace {
// The list type is a template parameter so that const and non-const methods share the search and
// get the matching iterator. Callers hold the mutex for as long as they use the result, and
// compare it with end() for an unknown id.
template <typename List> auto findId(List& entries, int id)
{
    return std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.id == id; });
}
} // namespace

qint64 Operations::nowMs()
{
    // The clock starts at the first call in the process, so a value means something only in
    // relation to another one, as in elapsedMs().
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Never 0: 0 stands for "not ended".
    return clock.elapsed() + 1;
}

int Operations::start(const Start& s)
{
    Entry fresh;
    fresh.group = s.group;
    fresh.caption = s.text;
    fresh.ownerName = s.ownerName;
    fresh.path = s.path;
    fresh.extra = s.extra;
    fresh.askBeforeStop = s.askBeforeStop;
    // The time of day is only for display; durations come from startMs.
    fresh.startTime = QLocale().toString(QTime::currentTime(), QLocale::LongFormat);
    fresh.startMs = nowMs();
    int id = 0;
    {
        QMutexLocker lock(&m_mutex);
        // The end iterator stands for "append", which is also what the search gives when it finds
        // no match.
        auto it = m_entries.end();
        // Once the program closes, late workers only append.
        if (!nrv::closingFlag.load())
            it = std::find_if(m_entries.begin(), m_entries.end(), [&s](const Entry& e) {
                return !e.running && e.group == s.group && e.caption == s.text && e.ownerName == s.ownerName;
            });
        if (it != m_entries.end()) {
            // Overwriting the whole entry drops the old result, failure mark and progress, while
            // its id and its place in the list stay. With ids 1 to 3 given out, a repeat of
            // finished work 2 runs as 2 again; without a match the new entry gets 4.
            fresh.id = it->id;
            *it = fresh;
        } else {
            fresh.id = ++m_lastId;
            m_entries.append(fresh);
        }
        id = fresh.id;
    }
    emit started(id);
    emit changed();
    return id;
}

int Operations::begin(const QString& caption, bool askBeforeStop)
{
    return start({.text = caption, .askBeforeStop = askBeforeStop});
}

void Operations::setProgress(int id, int percent)
{
    {
        QMutexLocker lock(&m_mutex);
        auto it = findId(m_entries, id);
        // An unchanged percentage sends no signal, so a worker may report often without making the
        // receivers redraw for nothing. Reports for finished or unknown work are dropped.
        if (it == m_entries.end() || !it->running || it->progress == percent)
            return;
        it->progress = percent;
    }
    emit changed();
}

void Operations::finish(int id, const QString& resultText, bool failed)
{
    // Also while the program closes: work left "running" would be asked about again, and blink
    // for ever when the close is called off.
    {
        QMutexLocker lock(&m_mutex);
        auto it = findId(m_entries, id);
        // The first end counts: unless the entry was restarted in between, a second call changes
        // neither its result nor its end time.
        if (it == m_entries.end() || !it->running)
            return;
        it->running = false;
        it->endMs = nowMs();
        it->resultText = resultText;
        it->failed = failed;
        it->stopRequested = false;
        it->progress = -1;
    }
    emit changed();
}

bool Operations::remove(int id, const QString& group, const QString& extra, bool anyExtra)
{
    {
        QMutexLocker lock(&m_mutex);
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
            if (e.running)
                return false;
            // With an id given, group and extra play no part. Running entries were ruled out
            // above, so the id of running work yields false.
            if (id != -1)
                return e.id == id;
            return e.group == group && (anyExtra || e.extra == extra);
        });
        if (it == m_entries.end())
            return false;
        m_entries.erase(it);
    }
    emit changed();
    return true;
}

void Operations::removeGroup(const QString& group)
{
    {
        QMutexLocker lock(&m_mutex);
        // When nothing matched, the list is as before and no signal goes out.
        if (m_entries.removeIf([&group](const Entry& e) { return !e.running && e.group == group; }) == 0)
            return;
    }
    emit changed();
}

void Operations::clearFinished()
{
    {
        QMutexLocker lock(&m_mutex);
        // With 1 finished and 2 still running, 2 stays and the next new entry gets 3; with both
        // finished the next one gets 1.
        m_entries.removeIf([](const Entry& e) { return !e.running; });
        // Running work keeps its id: the count starts again only when nothing could clash.
        if (m_entries.isEmpty())
            m_lastId = 0;
    }
    emit changed();
}

void Operations::requestStop(int id)
{
    {
        QMutexLocker lock(&m_mutex);
        auto it = findId(m_entries, id);
        if (it == m_entries.end() || !it->running)
            return;
        it->stopRequested = true;
    }
    emit changed();
}

void Operations::requestStopAll()
{
    {
        QMutexLocker lock(&m_mutex);
        for (Entry& e : m_entries)
            if (e.running)
                e.stopRequested = true;
    }
    emit changed();
}

bool Operations::stopRequested(int id) const
{
    QMutexLocker lock(&m_mutex);
    auto it = findId(m_entries, id);
    return it != m_entries.end() && it->running && it->stopRequested;
}

QList<Operations::Entry> Operations::running() const
{
    QMutexLocker lock(&m_mutex);
    QList<Entry> out;
    for (const Entry& e : m_entries)
        if (e.running)
            out.append(e);
    return out;
}

QList<Operations::Entry> Operations::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

std::optional<Operations::Entry> Operations::entry(int id) const
{
    QMutexLocker lock(&m_mutex);
    auto it = findId(m_entries, id);
    if (it == m_entries.end())
        return std::nullopt;
    return *it;
}

bool Operations::isEmpty() const
{
    QMutexLocker lock(&m_mutex);
    return std::none_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.running; });
}

QString Operations::countsCaption() const
{
    // entries() takes and releases the lock and the overload then counts the copy, so both numbers
    // and the failure mark belong to the same moment.
    return countsCaption(entries());
}

QString Operations::countsCaption(const QList<Entry>& entries)
{
    if (entries.isEmpty())
        return {};
    // Three listed entries, one running and one finished as failed, give "[X]1/3".
    const auto running = std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.running; });
    const bool failed = std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.failed; });
    return (failed ? QStringLiteral("[X]") : QString()) + QStringLiteral("%1/%2").arg(running).arg(entries.size());
}

Operations::MenuLayout Operations::menuLayout(const QList<Entry>& entries)
{
    // The first pass collects the submenus without regard to case, the second files the entries by
    // exact spelling. Entries of the groups "Build", "build" and "Archive", in this order, give
    // the submenus "Archive" and "Build", and the "build" entry ends up in loose.
    MenuLayout layout;
    for (const Entry& e : entries) {
        if (e.group.isEmpty())
            continue;
        const bool known = std::any_of(layout.groups.begin(), layout.groups.end(),
                                       [&e](const MenuGroup& g) { return g.caption.compare(e.group, Qt::CaseInsensitive) == 0; });
        if (!known)
            layout.groups.append(MenuGroup{e.group, {}});
    }
    std::stable_sort(layout.groups.begin(), layout.groups.end(),
                     [](const MenuGroup& a, const MenuGroup& b) { return a.caption.compare(b.caption, Qt::CaseInsensitive) < 0; });
    for (const Entry& e : entries) {
        // Entries without a group were skipped in the first pass, so they find no submenu here and
        // go to loose too.
        auto it = std::find_if(layout.groups.begin(), layout.groups.end(), [&e](const MenuGroup& g) { return g.caption == e.group; });
        if (it != layout.groups.end())
            it->entries.append(e);
        else
            layout.loose.append(e);
    }
    return layout;
}

QString Operations::menuCaption(const Entry& entry, qint64 nowMs, const QString& doneWord, const QString& runningWord)
{
    // nowMs counts only for running work, as a finished entry measures up to its endMs. Running
    // work started at 500 and asked for at 1700 with progress 40 ends in "1200 ms) 40%".
    const QString elapsed = QString::number(entry.elapsedMs(nowMs));
    QString caption = entry.startTime + QStringLiteral(" - ") + entry.caption + QStringLiteral(" (")
        + (entry.running ? runningWord + QStringLiteral("... ") : doneWord + QStringLiteral(": ")) + elapsed + QStringLiteral(" ms)");
    if (entry.running && entry.progress >= 0)
        caption += QStringLiteral(" %1%").arg(entry.progress);
    return (entry.failed ? QStringLiteral("[X] ") : QString()) + caption;
}

RunningOperation::RunningOperation(const QString& caption, bool askBeforeStop) : m_id(nrv::operations().begin(caption, askBeforeStop))
{}

RunningOperation::RunningOperation(const Operations::Start& start) : m_id(nrv::operations().start(start))
{}

RunningOperation::~RunningOperation()
{
    // Runs on early returns and during stack unwinding too, so the entry does not stay listed as
    // running. Without a call of setResult() the work ends as not failed, with an empty text.
    nrv::operations().finish(m_id, m_result, m_failed);
}

void RunningOperation::setProgress(int percent)
{
    nrv::operations().setProgress(m_id, percent);
}

bool RunningOperation::stopRequested() const
{
    return nrv::operations().stopRequested(m_id);
}

void RunningOperation::setResult(const QString& text, bool failed)
{
    // Only stored here and handed over by the destructor, so the last call before the end counts.
    m_result = text;
    m_failed = failed;
}

namespace nrv {
Operations& operations()
{
    // Built by whichever thread asks first. With automatic connections this does not matter for
    // the signals: Qt compares the emitting thread with the receiver's.
    static Operations registry;
    return registry;
}
} // namespace nrv
