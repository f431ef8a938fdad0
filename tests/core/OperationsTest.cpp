// The running operations: listed while they run, with progress, stopped on request; finished
// work stays listed with its result until removed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include "core/ProcessFlags.h"
#include "core/operations/Operations.h"

// Each begin() hands out its own id and every later call names the work by it, so two works run
// side by side without touching each other's progress or stop request.
TEST(Operations, WorkIsListedWithItsProgressUntilItEnds)
{
    Operations ops;
    QSignalSpy changed(&ops, &Operations::changed);
    EXPECT_TRUE(ops.isEmpty());
    const int a = ops.begin(QStringLiteral("Keresés"));
    const int b = ops.begin(QStringLiteral("Feltöltés"));
    EXPECT_NE(a, b);
    ops.setProgress(b, 40);
    ops.setProgress(b, 40); // unchanged: no signal
    ASSERT_EQ(ops.running().size(), 2);
    EXPECT_EQ(ops.running()[0].caption, QStringLiteral("Keresés"));
    // -1 means no progress has been reported yet, which keeps it apart from a real 0.
    EXPECT_EQ(ops.running()[0].progress, -1);
    EXPECT_EQ(ops.running()[1].progress, 40);

    // A stop request only sets a flag that the work has to poll; it is end() that takes the work
    // off the running list.
    ops.requestStop(a);
    EXPECT_TRUE(ops.stopRequested(a));
    EXPECT_FALSE(ops.stopRequested(b));
    ops.end(a);
    ops.end(a); // ended once only
    // The request goes away with the work: the id answered true a moment ago and answers false
    // once ended.
    EXPECT_FALSE(ops.stopRequested(a));
    ASSERT_EQ(ops.running().size(), 1);
    ops.requestStopAll();
    EXPECT_TRUE(ops.stopRequested(b));
    ops.end(b);
    EXPECT_TRUE(ops.isEmpty());
    // Seven signals: two begins, one progress change, the stop of a, the end of a, the stop of all
    // and the end of b. The repeated setProgress() and the repeated end() add none.
    EXPECT_EQ(changed.count(), 7);
}

TEST(Operations, AWorkerInItsOwnThreadStopsWhenAsked)
{
    // Holds the main thread back until the worker has put its operation on the list; without it
    // running().first() could be asked of an empty list.
    QSemaphore listed;
    QThread* worker = QThread::create([&listed] {
        // Lists itself in nrv::operations() when constructed and leaves the list when the lambda
        // returns, so the worker needs no explicit begin or end.
        RunningOperation op(QStringLiteral("Számolás"));
        listed.release();
        // The stop request is the only way out of this loop. The progress wraps from 99 to 0 and
        // so stays within 0 to 99 however long the main thread takes.
        for (int i = 0; !op.stopRequested(); i = (i + 1) % 100)
            op.setProgress(i);
    });
    worker->start();
    // The limit of ten seconds turns a worker that never gets listed into a failed test instead of
    // a hanging one.
    ASSERT_TRUE(listed.tryAcquire(1, 10000));
    EXPECT_EQ(nrv::operations().running().first().caption, QStringLiteral("Számolás"));
    nrv::operations().requestStopAll();
    // The thread has to be finished before the delete below, as Qt aborts the program when a
    // running QThread is destroyed.
    EXPECT_TRUE(worker->wait(10000));
    delete worker;
    // Handles the events waiting for this thread before the list is checked for the last time.
    QCoreApplication::processEvents();
    EXPECT_TRUE(nrv::operations().isEmpty());
}

namespace {
// Builds a start request from the three fields that identify a work; path and extra keep their
// defaults.
Operations::Start work(const QString& group, const QString& text, const QString& owner = QString())
{
    return {.group = group, .text = text, .ownerName = owner};
}
} // namespace

// The caption reads running/listed, with "[X]" in front while a failed entry is listed, and is
// empty when nothing is listed.
TEST(runprocesses, CountsCaptionFollowsStartsStopsAndFailures)
{
    Operations ops;
    EXPECT_EQ(ops.countsCaption(), QString());
    const int a = ops.start(work(QStringLiteral("Keresés"), QStringLiteral("alma")));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(ops.countsCaption(), QStringLiteral("1/1"));
    const int b = ops.start(work(QStringLiteral("Keresés"), QStringLiteral("körte")));
    EXPECT_EQ(b, 2);
    EXPECT_EQ(ops.countsCaption(), QStringLiteral("2/2"));
    // The third argument marks the work as failed. The entry stays listed, so the running count
    // drops to 1 while the total stays 2.
    ops.finish(b, QStringLiteral("napló"), true);
    EXPECT_EQ(ops.countsCaption(), QStringLiteral("[X]1/2"));
    ops.finish(12345, QString(), false); // unknown: nothing changes
    EXPECT_EQ(ops.countsCaption(), QStringLiteral("[X]1/2"));
    ops.finish(a);
    // This one ended well, yet the mark stays because the failed b is still listed.
    EXPECT_EQ(ops.countsCaption(), QStringLiteral("[X]0/2"));
    // isEmpty() asks about running work only; both finished entries are still there, as the next
    // lines show.
    EXPECT_TRUE(ops.isEmpty());
    EXPECT_EQ(ops.entry(b)->resultText, QStringLiteral("napló"));
    EXPECT_TRUE(ops.entry(b)->failed);
}

// Work is the same when group, text and owner agree. Starting it again takes over a finished
// entry, while a running one is left alone and the new start gets an entry of its own.
TEST(runprocesses, RestartKeepsTheKeyOfAFinishedEntryButNeverJoinsARunningOne)
{
    Operations ops;
    const int a = ops.start(work(QStringLiteral("G"), QStringLiteral("t"), QStringLiteral("owner")));
    // The same work again while the first still runs: its own end must not finish this one.
    const int parallel = ops.start(work(QStringLiteral("G"), QStringLiteral("t"), QStringLiteral("owner")));
    EXPECT_NE(parallel, a);
    ops.finish(parallel);
    ops.finish(a, QStringLiteral("kész"), true);
    ASSERT_EQ(ops.entries().size(), 2);

    // Both entries are finished and both match; the first one is reused. The path was not set on
    // the earlier start, so it plays no part in the match.
    const int again = ops.start(
        {.group = QStringLiteral("G"), .text = QStringLiteral("t"), .ownerName = QStringLiteral("owner"), .path = QStringLiteral("/x")});
    EXPECT_EQ(again, a);
    EXPECT_EQ(ops.entries().size(), 2);
    // The reused entry starts afresh: the failure, result text and end time of the earlier run are
    // cleared, and the path of the new request is taken over.
    const Operations::Entry e = *ops.entry(a);
    EXPECT_TRUE(e.running);
    EXPECT_FALSE(e.failed);
    EXPECT_TRUE(e.resultText.isEmpty());
    EXPECT_EQ(e.path, QStringLiteral("/x"));
    EXPECT_EQ(e.endMs, 0);
    // Another owner, group or text is other work.
    EXPECT_EQ(ops.start(work(QStringLiteral("g"), QStringLiteral("t"), QStringLiteral("owner"))), 3);
}

TEST(runprocesses, RemoveTakesOnlyFinishedEntries)
{
    Operations ops;
    // The extra text tells entries of one group apart, so that they can be removed without knowing
    // their key.
    const int running = ops.start({.group = QStringLiteral("Link"), .text = QStringLiteral("a"), .extra = QStringLiteral("http://a")});
    const int done1 = ops.start({.group = QStringLiteral("Link"), .text = QStringLiteral("b"), .extra = QStringLiteral("http://b")});
    const int done2 = ops.start({.group = QStringLiteral("Link"), .text = QStringLiteral("c"), .extra = QStringLiteral("http://c")});
    const int other = ops.start(work(QStringLiteral("Más"), QStringLiteral("d")));
    ops.finish(done1);
    ops.finish(done2);
    ops.finish(other);

    EXPECT_FALSE(ops.remove(running));
    // With -1 for the key, the entry is looked up by group and extra. It is found here but still
    // running, so it stays.
    EXPECT_FALSE(ops.remove(-1, QStringLiteral("Link"), QStringLiteral("http://a")));
    EXPECT_TRUE(ops.remove(-1, QStringLiteral("Link"), QStringLiteral("http://c")));
    EXPECT_FALSE(ops.entry(done2));
    ops.removeGroup(QStringLiteral("Link")); // "Törlés" of the group leaves its running work
    // Of the four, done2 went by its extra and done1 with its group; the running link and the
    // entry of the other group remain.
    ASSERT_EQ(ops.entries().size(), 2);
    EXPECT_EQ(ops.entries()[0].id, running);
    EXPECT_EQ(ops.entries()[1].id, other);
    EXPECT_TRUE(ops.remove(other));
    EXPECT_EQ(ops.countsCaption(), QStringLiteral("1/1"));

    // Clearing the history keeps running work and its key; keys start again once nothing is listed.
    ops.clearFinished();
    EXPECT_EQ(ops.entries().size(), 1);
    ops.finish(running);
    ops.clearFinished();
    EXPECT_EQ(ops.countsCaption(), QString());
    // The key is 1 again because the list was emptied; while an entry remained, its key could not
    // be handed out twice.
    EXPECT_EQ(ops.start(work(QStringLiteral("Link"), QStringLiteral("e"))), 1);
}

TEST(runprocesses, ClosingRestartsNothingButStillEndsWork)
{
    Operations ops;
    const int a = ops.start(work(QStringLiteral("G"), QStringLiteral("t")));
    ops.finish(a);
    nrv::closingFlag = true;
    // The same work as the finished a, which would otherwise be restarted under a's key; with the
    // flag set it becomes a new entry.
    const int b = ops.start(work(QStringLiteral("G"), QStringLiteral("t"))); // no restart once closing
    ops.finish(b);
    // The flag is shared by the whole process, so leaving it set would change what start() does in
    // later tests.
    nrv::closingFlag = false;
    EXPECT_NE(a, b);
    EXPECT_FALSE(ops.entry(b)->running); // nothing is left to ask about or to blink
}

TEST(runprocesses, MenuGroupsSortedWithoutCaseAndCaptionsTellTheState)
{
    // Finished entries run from 100 to 350 ms, running ones have the end time 0; the captions
    // below are computed from these numbers.
    const auto entry = [](int id, const char* group, bool running, bool failed = false) {
        Operations::Entry e;
        e.id = id;
        e.group = QString::fromUtf8(group);
        e.caption = QStringLiteral("t%1").arg(id);
        e.startTime = QStringLiteral("10:00:00");
        e.startMs = 100;
        e.endMs = running ? 0 : 350;
        e.running = running;
        e.failed = failed;
        return e;
    };
    const QList<Operations::Entry> list = {entry(1, "keresés", false), entry(2, "Batch", true), entry(3, "Keresés", false, true),
                                           entry(4, "", false), entry(5, "keresés", true)};
    const Operations::MenuLayout layout = Operations::menuLayout(list);
    // Entries 1 and 5 share a spelling and form one group, in list order. "Batch" gets a group
    // although it holds a single entry.
    ASSERT_EQ(layout.groups.size(), 2);
    EXPECT_EQ(layout.groups[0].caption, QStringLiteral("Batch"));
    EXPECT_EQ(layout.groups[1].caption, QStringLiteral("keresés")); // the first spelling met
    ASSERT_EQ(layout.groups[1].entries.size(), 2);
    EXPECT_EQ(layout.groups[1].entries[1].id, 5);
    ASSERT_EQ(layout.loose.size(), 2); // another spelling, and no group at all
    EXPECT_EQ(layout.loose[0].id, 3);
    EXPECT_EQ(layout.loose[1].id, 4);

    // Finished work shows its own duration, 350 - 100 = 250 ms; the current time of 1000 does not
    // matter.
    EXPECT_EQ(Operations::menuCaption(list[0], 1000, QStringLiteral("Kész"), QStringLiteral("Futtatás")),
              QStringLiteral("10:00:00 - t1 (Kész: 250 ms)"));
    // Running work is measured up to the current time passed in: 1000 - 100 = 900 ms.
    EXPECT_EQ(Operations::menuCaption(list[1], 1000, QStringLiteral("Kész"), QStringLiteral("Futtatás")),
              QStringLiteral("10:00:00 - t2 (Futtatás... 900 ms)"));
    EXPECT_EQ(Operations::menuCaption(list[2], 1000, QStringLiteral("Kész"), QStringLiteral("Futtatás")),
              QStringLiteral("[X] 10:00:00 - t3 (Kész: 250 ms)"));
}
