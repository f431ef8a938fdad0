// The running operations: listed while they run, with progress, stopped on request.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include "core/operations/Operations.h"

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
    EXPECT_EQ(ops.running()[0].progress, -1);
    EXPECT_EQ(ops.running()[1].progress, 40);

    ops.requestStop(a);
    EXPECT_TRUE(ops.stopRequested(a));
    EXPECT_FALSE(ops.stopRequested(b));
    ops.end(a);
    ops.end(a); // ended once only
    EXPECT_FALSE(ops.stopRequested(a));
    ASSERT_EQ(ops.running().size(), 1);
    ops.requestStopAll();
    EXPECT_TRUE(ops.stopRequested(b));
    ops.end(b);
    EXPECT_TRUE(ops.isEmpty());
    EXPECT_EQ(changed.count(), 7);
}

TEST(Operations, AWorkerInItsOwnThreadStopsWhenAsked)
{
    QSemaphore listed;
    QThread* worker = QThread::create([&listed] {
        RunningOperation op(QStringLiteral("Számolás"));
        listed.release();
        for (int i = 0; !op.stopRequested(); i = (i + 1) % 100)
            op.setProgress(i);
    });
    worker->start();
    ASSERT_TRUE(listed.tryAcquire(1, 10000));
    EXPECT_EQ(nrv::operations().running().first().caption, QStringLiteral("Számolás"));
    nrv::operations().requestStopAll();
    EXPECT_TRUE(worker->wait(10000));
    delete worker;
    QCoreApplication::processEvents();
    EXPECT_TRUE(nrv::operations().isEmpty());
}
