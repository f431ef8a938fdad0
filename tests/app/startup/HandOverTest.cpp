// The hand-over between a second start and the running instance: the record codec, and the
// real program handing its parameters to a listening instance.
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/HandOverCodec.h"
#include "platform/SingleInstance.h"

namespace {

QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// A private runtime folder, so no other instance of this user answers.
struct RuntimeFolder {
    QTemporaryDir dir;
    QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    RuntimeFolder()
    {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
    }
    ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", old); }
};

} // namespace

TEST(HandOverCodec, RecordCountsTheTerminatingZeroAndRoundTrips)
{
    const QByteArray r = HandOverCodec::encode(QStringLiteral("a.txt"));
    EXPECT_EQ(r.size(), 4 + 12);
    EXPECT_EQ(r.left(4), le32(12));
    EXPECT_EQ(r.right(2), QByteArray(2, 0));

    const QStringList names{QStringLiteral("/tmp/a.txt"), QString(), QStringLiteral("/home/é ő/ű.html")};
    QByteArray stream = HandOverCodec::encodeAll(names);
    QStringList out;
    EXPECT_TRUE(HandOverCodec::decode(stream, out));
    EXPECT_EQ(out, names);
    EXPECT_TRUE(stream.isEmpty());
}

TEST(HandOverCodec, PartialRecordWaitsForTheRest)
{
    const QByteArray whole = HandOverCodec::encodeAll({QStringLiteral("one"), QStringLiteral("two")});
    QByteArray buffer = whole.left(whole.size() - 3);
    QStringList out;
    EXPECT_TRUE(HandOverCodec::decode(buffer, out));
    EXPECT_EQ(out, QStringList{QStringLiteral("one")});
    buffer += whole.right(3);
    EXPECT_TRUE(HandOverCodec::decode(buffer, out));
    EXPECT_EQ(out, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

TEST(HandOverCodec, MalformedRecordsAreRefused)
{
    const QByteArray ab("a\0b\0", 4);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"odd length", le32(3) + QByteArray("a\0\0", 3)},
        {"no room for the zero", le32(0)},
        {"no terminating zero", le32(4) + ab},
        {"zero inside", le32(6) + QByteArray("a\0\0\0\0\0", 6)},
        {"beyond the largest name", le32(HandOverCodec::MaxRecordBytes + 2)},
    };
    for (const auto& c : cases) {
        QByteArray b = c.bytes;
        QStringList out;
        EXPECT_FALSE(HandOverCodec::decode(b, out)) << c.what;
        EXPECT_TRUE(out.isEmpty()) << c.what;
    }
}

TEST(SingleInstance, SecondStartHandsEachParameterOverAndEndsAtOnce)
{
    RuntimeFolder runtime;
    QTemporaryDir home;
    SingleInstance first;
    ASSERT_TRUE(first.listen());
    QSignalSpy names(&first, &SingleInstance::namesReceived);
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    QProcess second;
    second.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    QElapsedTimer t;
    t.start();
    second.start(QStringLiteral(NORVANE_PROGRAM), {QStringLiteral("--data"), home.path(), QStringLiteral("/tmp/a.txt"), QStringLiteral("b.txt")});
    ASSERT_TRUE(second.waitForStarted());
    // The test's own loop serves the socket while the second start runs.
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 5000);
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(raised.count() == 1, 2000);
    QStringList got;
    for (const auto& call : names)
        got += call.at(0).toStringList();
    // Relative names come over resolved against the folder the second start ran in.
    EXPECT_EQ(got, (QStringList{QStringLiteral("/tmp/a.txt"), QDir::current().absoluteFilePath(QStringLiteral("b.txt"))}));
}

TEST(SingleInstance, SecondStartWithoutParametersOnlyRaises)
{
    RuntimeFolder runtime;
    QTemporaryDir home;
    SingleInstance first;
    ASSERT_TRUE(first.listen());
    QSignalSpy names(&first, &SingleInstance::namesReceived);
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    QProcess second;
    second.start(QStringLiteral(NORVANE_PROGRAM), {QStringLiteral("--data"), home.path()});
    ASSERT_TRUE(second.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 5000);
    EXPECT_EQ(second.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(raised.count() == 1, 2000);
    EXPECT_EQ(names.count(), 0);
}

TEST(SingleInstance, StaleSocketOfACrashedInstanceIsTakenOver)
{
    RuntimeFolder runtime;
    const QString path = SingleInstance::serverPath();
    ASSERT_FALSE(path.isEmpty());
    {
        QFile stale(path);   // a plain file where the socket was
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(SingleInstance::handOver({QStringLiteral("x")}, 200));
    SingleInstance first;
    EXPECT_TRUE(first.listen());
}

TEST(SingleInstance, RuntimeFolderMustBePrivate)
{
    QTemporaryDir open;
    QFile::setPermissions(open.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", open.path().toUtf8());
    const QString path = SingleInstance::serverPath();
    qputenv("XDG_RUNTIME_DIR", old);
    EXPECT_FALSE(path.startsWith(open.path()));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/NRV_IS_RUNNING-") + QString::number(::getuid())));
}
