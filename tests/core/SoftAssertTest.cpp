/*
 * Checks that a failed soft assertion is reported and counted while execution goes on, and that a
 * worker thread is not taken for the GUI thread.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <memory>
#include <string>

#include "core/SoftAssert.h"

namespace {
int guarded(const int* value)
{
    NRV_CHECK(value, return -1);
    return *value;
}
} // namespace

TEST(SoftAssertTest, ReportsAFailedConditionAndGoesOn)
{
    std::string seen;
    int line = 0;
    // The handler holds references to this test's locals, so the previous one must be back before
    // they go out of scope.
    const nrv::SoftAssertHandler previous = nrv::setSoftAssertHandler([&](const char* condition, const char*, int at) {
        seen = condition;
        line = at;
    });
    const int before = nrv::softAssertFailures();
    NRV_ASSERT(1 + 1 == 2);
    EXPECT_EQ(nrv::softAssertFailures(), before);
    // False whatever seen holds; the report carries the condition's source text.
    NRV_ASSERT(seen.empty() && false);
    EXPECT_EQ(seen, "seen.empty() && false");
    EXPECT_GT(line, 0);
    EXPECT_EQ(nrv::softAssertFailures(), before + 1);

    const int five = 5;
    EXPECT_EQ(guarded(&five), 5);
    EXPECT_EQ(guarded(nullptr), -1); // the action ran after the report
    EXPECT_EQ(seen, "value");
    nrv::setSoftAssertHandler(previous);
}

TEST(SoftAssertTest, TellsTheGuiThreadFromAWorker)
{
    EXPECT_TRUE(nrv::onGuiThread());
    // Starts as true, so a worker that never ran fails the test.
    bool onWorker = true;
    std::unique_ptr<QThread> worker(QThread::create([&onWorker] { onWorker = nrv::onGuiThread(); }));
    worker->start();
    worker->wait();
    EXPECT_FALSE(onWorker);
}
