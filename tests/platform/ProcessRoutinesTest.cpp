#include <gtest/gtest.h>

#include "platform/ProcessRoutines.h"

TEST(ProcessRoutines, CapturesMergedOutputBytes)
{
    // Standard error is merged in; the bytes come back as the program wrote them.
    CapturedOutput r = captureProcessOutput(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf 'a\\365'; printf e >&2")});
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.bytes, QByteArray("a\xF5") + "e");

    r = captureProcessOutput(QStringLiteral("pwd"), {}, QStringLiteral("/"));
    EXPECT_EQ(r.bytes, QByteArray("/\n"));

    r = captureProcessOutput(QStringLiteral("/nonexistent/program"), {QStringLiteral("--x")});
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(r.bytes.isEmpty());
}

// A program that hangs used to be waited for as long as it lived. The deadline and a stop
// request end it, and the output it wrote so far is kept.
TEST(ProcessRoutines, AHungProgramEndsAtTheDeadlineOrWhenStopped)
{
    const QStringList hang{QStringLiteral("-c"), QStringLiteral("echo started; exec sleep 600")};
    CaptureLimits limits;
    limits.deadlineMs = 300;
    CapturedOutput r = captureProcessOutput(QStringLiteral("sh"), hang, {}, limits);
    EXPECT_TRUE(r.gaveUp);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.bytes, QByteArray("started\n"));

    int asked = 0;
    limits = {};
    limits.stop = [&asked] { return ++asked >= 2; };
    r = captureProcessOutput(QStringLiteral("sh"), hang, {}, limits);
    EXPECT_TRUE(r.gaveUp);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(r.error.isEmpty());

    // A program that ends in time is no give-up.
    limits = {};
    limits.deadlineMs = 60000;
    r = captureProcessOutput(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo done")}, {}, limits);
    EXPECT_FALSE(r.gaveUp);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.bytes, QByteArray("done\n"));
}
