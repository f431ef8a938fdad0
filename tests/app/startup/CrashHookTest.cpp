// A fatal signal leaves only a marker behind, and the next start finds it once.
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/startup/CrashHook.h"

TEST(CrashHook, FatalSignalRecordsACrashForTheNextStart)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("crash.marker"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const struct rlimit noCore
        {
            0, 0
        };
        ::setrlimit(RLIMIT_CORE, &noCore);
        CrashHook::install(marker);
        std::raise(SIGSEGV);
        ::_exit(0); // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The process still dies by its signal: the hook records, it does not swallow.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_TRUE(CrashHook::takeMarker(marker));
    EXPECT_FALSE(CrashHook::takeMarker(marker));
}
