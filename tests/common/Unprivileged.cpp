/*
 * Repeats the current GoogleTest test as "nobody" when the suite runs as root. runHere lets the
 * body run in place, or has runInChild fork, drop groups and ids and execute the same program with
 * a filter naming that one test. An environment mark tells the second run that it is the child,
 * and the handed-over string travels beside it. The parent waits, removes the temporary folder and
 * turns the exit status into its own test result.
 */
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace unprivileged {

namespace {
constexpr const char* kChildMark = "NORVANE_TEST_UNPRIVILEGED";
constexpr const char* kHandOver = "NORVANE_TEST_HANDOVER";

const passwd* nobody()
{
    static const passwd* entry = ::getpwnam("nobody");
    return entry;
}

std::string currentTest()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + '.' + info->name() : std::string();
}

// The environment of the child: this one's, less what points into root's own folders.
std::vector<std::string> childEnvironment(const std::string& home, const std::string& handOver)
{
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        // Old values of the names set below are left out, so that each appears once and getenv
        // cannot find a stale one first.
        if (name != "HOME" && name != "TMPDIR" && name != "XDG_RUNTIME_DIR" && name != kHandOver && name != kChildMark)
            out.push_back(entry);
    }
    out.push_back("HOME=" + home);
    out.push_back("TMPDIR=" + home);
    out.push_back("XDG_RUNTIME_DIR=" + home + "/runtime");
    out.push_back(std::string(kChildMark) + "=1");
    out.push_back(std::string(kHandOver) + '=' + handOver);
    return out;
}
} // namespace

uid_t user()
{
    return nobody() ? nobody()->pw_uid : 65534;
}

gid_t group()
{
    return nobody() ? nobody()->pw_gid : 65534;
}

bool inChild()
{
    return std::getenv(kChildMark) != nullptr;
}

std::string handedOver()
{
    const char* value = std::getenv(kHandOver);
    return value ? value : std::string();
}

void runInChild(const std::vector<gid_t>& groups, const std::string& handOver)
{
    ASSERT_EQ(::geteuid(), 0u) << "only root can run a test as another user";
    ASSERT_FALSE(inChild());
    // A home and temporary folder the child owns; root takes it away afterwards.
    char folder[] = "/tmp/norvane-unprivileged-XXXXXX";
    // mkdtemp writes the final name over the X's, so folder has to be a writable array.
    ASSERT_NE(::mkdtemp(folder), nullptr) << std::strerror(errno);
    const std::string runtime = std::string(folder) + "/runtime";
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0) << std::strerror(errno);
    // Root made both folders with access for the owner only; without the change of owner the child
    // could not enter its own home.
    ASSERT_EQ(::chown(folder, user(), group()), 0) << std::strerror(errno);
    ASSERT_EQ(::chown(runtime.c_str(), user(), group()), 0) << std::strerror(errno);

    // Everything the child needs is made before the fork: after it, only system calls.
    const std::string filter = "--gtest_filter=" + currentTest();
    char program[] = "/proc/self/exe";
    std::vector<char*> argv{program, const_cast<char*>(filter.c_str()), nullptr};
    // envp holds pointers into these strings, so the vector must stay alive and unchanged until
    // execve.
    const std::vector<std::string> environment = childEnvironment(folder, handOver);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const uid_t uid = user();
    const gid_t gid = group();
    std::printf("[ as nobody ] %s runs again as uid %u, gid %u\n", currentTest().c_str(), unsigned(uid), unsigned(gid));
    // Flushed now so that this line stands in the log before the child's output.
    std::fflush(nullptr);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The groups and the group id go first, while the process is still root: after setresuid
        // it may no longer change them. Exit code 126 means that this step failed, 127 that execve
        // did.
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(126);
        ::execve(program, argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run as nobody failed (its log is above): "
        << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) : "exit " + std::to_string(WEXITSTATUS(status)));
}

bool runHere()
{
    if (inChild() || ::geteuid() != 0)
        return true;
    runInChild();
    return false;
}

} // namespace unprivileged
