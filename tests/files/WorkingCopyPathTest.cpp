// Working copies of remote files stay inside their site's folder whatever names the server gives.
#include <gtest/gtest.h>

#include "files/remote/WorkingCopyPath.h"

namespace {

// The first test's table spells this folder out in its expected paths, so changing it here means
// changing it there too.
const QString kRoot = QStringLiteral("/data/RemoteFilesTemp");

TEST(WorkingCopyPathTest, MirrorsTheRemotePathBelowTheSiteFolder)
{
    struct Case
    {
        const char* remote;
        const char* local;
    };
    // A doubled slash counts as one separator and a missing leading slash makes no difference:
    // "site//a.txt" lands in ".../site/a.txt". Names that merely contain two dots, such as "..x",
    // are kept; a part that is exactly ".." is refused, as the next test checks.
    const Case cases[] = {
        {"/home/nrvtest/site/index.html", "/data/RemoteFilesTemp/nrvtest@127.0.0.1/home/nrvtest/site/index.html"},
        {"site//a.txt", "/data/RemoteFilesTemp/nrvtest@127.0.0.1/site/a.txt"},
        {"/b\\c.txt", "/data/RemoteFilesTemp/nrvtest@127.0.0.1/b\\c.txt"}, // a backslash is part of a name here
        {"/árvíztűrő/tükör.html", "/data/RemoteFilesTemp/nrvtest@127.0.0.1/árvíztűrő/tükör.html"},
        {"/..x/x..", "/data/RemoteFilesTemp/nrvtest@127.0.0.1/..x/x.."},
    };
    for (const Case& c : cases) {
        const auto result =
            WorkingCopyPath::localPath(kRoot, QStringLiteral("nrvtest"), QStringLiteral("127.0.0.1"), QString::fromUtf8(c.remote));
        EXPECT_TRUE(result.ok()) << c.remote;
        EXPECT_EQ(result.path, QString::fromUtf8(c.local)) << c.remote;
    }
}

TEST(WorkingCopyPathTest, RefusesHostilePathsAndSites)
{
    struct Case
    {
        // A QString rather than a C string, so that a row can carry a NUL inside its path, where a
        // C string would end.
        QString user;
        QString host;
        QString remote;
    };
    const QString user = QStringLiteral("nrvtest");
    const QString host = QStringLiteral("127.0.0.1");
    // User and host are joined into one folder name, "user@host", so a slash in either would add a
    // level. Two ".." are refused even though the joined "..@.." is no parent folder.
    const Case cases[] = {
        {user, host, QStringLiteral("/../../etc/passwd")},
        {user, host, QStringLiteral("/home/../../etc")},
        {user, host, QStringLiteral("..")},
        {user, host, QStringLiteral("/a/./b")},
        {user, host, QStringLiteral("/")},
        {user, host, QString()},
        {user, host, QStringLiteral("/a") + QChar(0) + QStringLiteral("b")},
        {QStringLiteral(".."), QStringLiteral(".."), QStringLiteral("/x")},
        {QStringLiteral("a/b"), host, QStringLiteral("/x")},
        {user, QStringLiteral("../evil"), QStringLiteral("/x")},
        {QString(), host, QStringLiteral("/x")},
        {user, QString(), QStringLiteral("/x")},
    };
    for (const Case& c : cases) {
        const auto result = WorkingCopyPath::localPath(kRoot, c.user, c.host, c.remote);
        EXPECT_FALSE(result.ok()) << c.user.toStdString() << "@" << c.host.toStdString() << ":" << c.remote.toStdString();
        // A refusal leaves the path empty, so no half-built path comes back with it.
        EXPECT_TRUE(result.path.isEmpty());
    }
}

TEST(WorkingCopyPathTest, EntryNamesAreSinglePlainParts)
{
    EXPECT_TRUE(WorkingCopyPath::isSafeName(QStringLiteral("index.html")));
    EXPECT_TRUE(WorkingCopyPath::isSafeName(QStringLiteral("...")));
    // One part at a time is judged here, so any slash refuses the name, while three dots are an
    // ordinary name.
    for (const QString& name : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral("/etc"),
                                QStringLiteral("a") + QChar(0)})
        EXPECT_FALSE(WorkingCopyPath::isSafeName(name)) << name.toStdString();
}

} // namespace
