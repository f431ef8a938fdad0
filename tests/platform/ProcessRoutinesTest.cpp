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
