// The hand-over between a second start and the running instance: the record codec, the
// socket with its answer, and the real program handing its parameters to a listening instance.
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
struct RuntimeFolder
{
    QTemporaryDir dir;
    QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    RuntimeFolder()
    {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
    }
    ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", old); }
};

// What a listening instance received, counted on the test's own thread (the server's signals come
// from its serving thread).
struct Received
{
    QObject context;
    QStringList names;
    int raised = 0;
    explicit Received(SingleInstance& instance)
    {
        QObject::connect(&instance, &SingleInstance::namesWaiting, &context, [this, &instance] { names += instance.takeNames(); });
        QObject::connect(&instance, &SingleInstance::raiseRequested, &context, [this] { ++raised; });
    }
};

// An instance of its own program folder in a private runtime folder.
struct Instance
{
    RuntimeFolder runtime;
    QTemporaryDir home;
    SingleInstance instance{home.path()};
    QString path = SingleInstance::serverPath(home.path());
};

// The program's hand-over from another process, so that the test's own loop serves the socket.
QProcess* startProgram(const QStringList& arguments, QObject* parent)
{
    auto* p = new QProcess(parent);
    p->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p->start(QStringLiteral(NORVANE_PROGRAM), arguments);
    return p;
}

} // namespace

TEST(HandOverCodec, RecordCountsTheTerminatingZeroAndRoundTrips)
{
    const QByteArray r = HandOverCodec::encode(QStringLiteral("a.txt"));
    EXPECT_EQ(r.size(), 4 + 12);
    EXPECT_EQ(r.left(4), le32(12));
    EXPECT_EQ(r.right(2), QByteArray(2, 0));

    const QStringList names{QStringLiteral("/tmp/a.txt"), QString(), QStringLiteral("/home/é ő/ű.html")};
    QByteArray stream = HandOverCodec::encodeAll(names);
    EXPECT_EQ(stream.right(4), le32(0)); // the end record
    QStringList out;
    EXPECT_EQ(HandOverCodec::decode(stream, out), HandOverCodec::Status::End);
    EXPECT_EQ(out, names);
    EXPECT_TRUE(stream.isEmpty());
}

TEST(HandOverCodec, PartialRecordWaitsForTheRest)
{
    const QByteArray whole = HandOverCodec::encodeAll({QStringLiteral("one"), QStringLiteral("two")});
    const qsizetype cut = whole.size() - 4 - 3; // three bytes short of the second record
    QByteArray buffer = whole.left(cut);
    QStringList out;
    EXPECT_EQ(HandOverCodec::decode(buffer, out), HandOverCodec::Status::NeedMore);
    EXPECT_EQ(out, QStringList{QStringLiteral("one")});
    buffer += whole.mid(cut);
    EXPECT_EQ(HandOverCodec::decode(buffer, out), HandOverCodec::Status::End);
    EXPECT_EQ(out, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

TEST(HandOverCodec, MalformedRecordsAreRefused)
{
    const QByteArray ab("a\0b\0", 4);
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"odd length", le32(3) + QByteArray("a\0\0", 3)},
        {"no terminating zero", le32(4) + ab},
        {"zero inside", le32(6) + QByteArray("a\0\0\0\0\0", 6)},
        {"beyond the largest name", le32(HandOverCodec::MaxRecordBytes + 2)},
    };
    for (const auto& c : cases) {
        QByteArray b = c.bytes;
        QStringList out;
        EXPECT_EQ(HandOverCodec::decode(b, out), HandOverCodec::Status::Malformed) << c.what;
        EXPECT_TRUE(out.isEmpty()) << c.what;
    }
}

// One parameter too long for a record used to make the receiver refuse the whole stream, and
// the valid names after it were lost.
TEST(HandOverCodec, OverlongParameterIsLeftOutAloneAndTheRestTravel)
{
    const QString overlong(HandOverCodec::MaxParameterLength + 1, QLatin1Char('x'));
    const QString longest(HandOverCodec::MaxParameterLength, QLatin1Char('y'));
    QStringList skipped;
    QByteArray stream = HandOverCodec::encodeAll({QStringLiteral("/a"), overlong, longest, QStringLiteral("/b")}, &skipped);
    EXPECT_EQ(skipped, QStringList{overlong});
    QStringList out;
    EXPECT_EQ(HandOverCodec::decode(stream, out), HandOverCodec::Status::End);
    EXPECT_EQ(out, (QStringList{QStringLiteral("/a"), longest, QStringLiteral("/b")}));
}

TEST(SingleInstance, SecondStartHandsEachParameterOverAndEndsWithStatusZero)
{
    RuntimeFolder runtime;
    QTemporaryDir home;
    SingleInstance first(home.path());
    ASSERT_TRUE(first.listen());
    Received got(first);

    QObject owner;
    QProcess* second = startProgram({QStringLiteral("--data"), home.path(), QStringLiteral("/tmp/a.txt"), QStringLiteral("b.txt")}, &owner);
    ASSERT_TRUE(second->waitForStarted());
    // The test's own loop serves the socket while the second start runs.
    QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, 30000);
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(got.raised == 1, 5000);
    // Relative names come over resolved against the folder the second start ran in.
    EXPECT_EQ(got.names, (QStringList{QStringLiteral("/tmp/a.txt"), QDir::current().absoluteFilePath(QStringLiteral("b.txt"))}));
}

TEST(SingleInstance, SecondStartWithoutParametersOnlyRaises)
{
    RuntimeFolder runtime;
    QTemporaryDir home;
    SingleInstance first(home.path());
    ASSERT_TRUE(first.listen());
    Received got(first);
    QObject owner;
    QProcess* second = startProgram({QStringLiteral("--data"), home.path()}, &owner);
    ASSERT_TRUE(second->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, 30000);
    EXPECT_EQ(second->exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(got.raised == 1, 5000);
    EXPECT_TRUE(got.names.isEmpty());
}

// The names used to go out as a signal the moment they arrived, before the main window had
// connected to it, and were lost.
TEST(SingleInstance, NamesArrivingBeforeAnyoneListensWaitInTheQueue)
{
    RuntimeFolder runtime;
    QTemporaryDir home;
    SingleInstance first(home.path());
    ASSERT_TRUE(first.listen());
    const QString path = SingleInstance::serverPath(home.path());
    // Nobody is connected to the signals and the test's loop does not run: the serving thread
    // answers on its own.
    EXPECT_TRUE(SingleInstance::handOver(path, {QStringLiteral("/x/one")}));
    EXPECT_TRUE(SingleInstance::handOver(path, {QStringLiteral("/x/two"), QStringLiteral("/x/three")}));
    EXPECT_EQ(first.takeNames(), (QStringList{QStringLiteral("/x/one"), QStringLiteral("/x/two"), QStringLiteral("/x/three")}));
    EXPECT_TRUE(first.takeNames().isEmpty());
    // What was acknowledged stays for the taking after the server closed.
    EXPECT_TRUE(SingleInstance::handOver(path, {QStringLiteral("/x/four")}));
    first.close();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(first.takeNames(), QStringList{QStringLiteral("/x/four")});
}

// The hand-over used to count as done once its bytes were written, whether or not anybody took them.
TEST(SingleInstance, HandOverWithoutAnAnswerIsNoSuccess)
{
    RuntimeFolder runtime;
    QTemporaryDir home;
    const QString path = SingleInstance::serverPath(home.path());
    {
        // A program that listens but never gets round to answering (this thread is blocked in
        // the hand-over): the connection and the bytes go through all the same.
        QLocalServer mute;
        ASSERT_TRUE(mute.listen(path));
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(SingleInstance::handOver(path, {QStringLiteral("/x/lost")}, 300));
        EXPECT_GE(t.elapsed(), 250);
    }
    // A stream the instance refuses gets no answer, and none of its names are taken.
    SingleInstance first(home.path());
    ASSERT_TRUE(first.listen());
    QLocalSocket raw;
    raw.connectToServer(path);
    ASSERT_TRUE(raw.waitForConnected(5000));
    raw.write(HandOverCodec::encode(QStringLiteral("/x/before")) + le32(3) + QByteArray("a\0\0", 3) + HandOverCodec::encodeEnd());
    raw.waitForBytesWritten(5000);
    EXPECT_FALSE(raw.waitForReadyRead(5000) && raw.bytesAvailable() > 0);
    EXPECT_TRUE(first.takeNames().isEmpty());
}

TEST(SingleInstance, InstanceIsPerProgramFolderAndDisplay)
{
    RuntimeFolder runtime;
    QTemporaryDir a, b;
    const QString pathA = SingleInstance::serverPath(a.path(), QStringLiteral("x11::0"));
    EXPECT_EQ(SingleInstance::serverPath(a.path() + QStringLiteral("/./"), QStringLiteral("x11::0")), pathA);
    EXPECT_NE(SingleInstance::serverPath(b.path(), QStringLiteral("x11::0")), pathA);
    EXPECT_NE(SingleInstance::serverPath(a.path(), QStringLiteral("x11::1")), pathA);
    EXPECT_TRUE(pathA.startsWith(runtime.dir.path() + QStringLiteral("/NRV_IS_RUNNING-") + QString::number(::getuid()) + QLatin1Char('-')));

    // Two program folders: two instances, each keeps its own names.
    SingleInstance first(a.path()), other(b.path());
    EXPECT_EQ(first.start({}), SingleInstance::Role::First);
    EXPECT_EQ(other.start({}), SingleInstance::Role::First);
    SingleInstance later(b.path());
    EXPECT_EQ(later.start({QStringLiteral("/x/for-b")}), SingleInstance::Role::HandedOver);
    EXPECT_FALSE(later.isListening());
    EXPECT_TRUE(first.takeNames().isEmpty());
    EXPECT_EQ(other.takeNames(), QStringList{QStringLiteral("/x/for-b")});

    const QByteArray oldDisplay = qgetenv("DISPLAY"), oldWayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", ":5.1");
    EXPECT_EQ(SingleInstance::currentDisplay(), QStringLiteral("x11::5"));
    qputenv("WAYLAND_DISPLAY", "wayland-1");
    EXPECT_EQ(SingleInstance::currentDisplay(), QStringLiteral("wayland:wayland-1"));
    qputenv("DISPLAY", oldDisplay);
    qputenv("WAYLAND_DISPLAY", oldWayland);
    if (oldDisplay.isNull())
        qunsetenv("DISPLAY");
    if (oldWayland.isNull())
        qunsetenv("WAYLAND_DISPLAY");
}

// Simultaneous starts: exactly one becomes the instance and every other hands its names to it.
TEST(SingleInstance, SimultaneousStartsLeaveOneInstanceWithEveryName)
{
    RuntimeFolder runtime;
    QTemporaryDir home;
    constexpr int starts = 8;
    std::vector<std::unique_ptr<SingleInstance>> instances;
    for (int i = 0; i < starts; ++i)
        instances.push_back(std::make_unique<SingleInstance>(home.path()));
    std::vector<SingleInstance::Role> roles(starts);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < starts; ++i)
        threads.emplace_back(QThread::create([&, i] { roles[i] = instances[i]->start({QStringLiteral("/x/%1").arg(i)}); }));
    for (auto& t : threads)
        t->start();
    for (auto& t : threads)
        ASSERT_TRUE(t->wait(60000));
    QStringList names;
    int firsts = 0;
    for (int i = 0; i < starts; ++i) {
        if (roles[i] == SingleInstance::Role::First) {
            ++firsts;
            names += QStringLiteral("/x/%1").arg(i); // its own command line
        }
        EXPECT_NE(roles[i], SingleInstance::Role::Alone) << i;
    }
    EXPECT_EQ(firsts, 1);
    for (auto& inst : instances)
        names += inst->takeNames();
    names.sort();
    QStringList expected;
    for (int i = 0; i < starts; ++i)
        expected << QStringLiteral("/x/%1").arg(i);
    EXPECT_EQ(names, expected);
}

TEST(SingleInstance, StaleSocketOfACrashedInstanceIsTakenOver)
{
    RuntimeFolder runtime;
    QTemporaryDir home;
    const QString path = SingleInstance::serverPath(home.path());
    ASSERT_FALSE(path.isEmpty());
    {
        QFile stale(path); // a plain file where the socket was
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(SingleInstance::handOver(path, {QStringLiteral("x")}, 200));
    SingleInstance first(home.path());
    EXPECT_EQ(first.start({}), SingleInstance::Role::First);
    EXPECT_TRUE(first.isListening());
}

TEST(SingleInstance, RuntimeFolderMustBePrivate)
{
    QTemporaryDir open, home;
    QFile::setPermissions(open.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                              | QFileDevice::ExeOther);
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", open.path().toUtf8());
    const QString path = SingleInstance::serverPath(home.path());
    qputenv("XDG_RUNTIME_DIR", old);
    EXPECT_FALSE(path.startsWith(open.path()));
    EXPECT_TRUE(path.contains(QStringLiteral("/NRV_IS_RUNNING-") + QString::number(::getuid()) + QLatin1Char('-')));
}

// One connection that sends half a record and one that sends nothing must not keep a third start
// from its answer, and closing the instance must not wait for them either.
TEST(SingleInstance, SilentSendersHoldUpNeitherOtherStartsNorClosing)
{
    Instance one;
    SingleInstance& first = one.instance;
    const QString& path = one.path;
    ASSERT_TRUE(first.listen());
    QLocalSocket silent, halfway;
    silent.connectToServer(path);
    halfway.connectToServer(path);
    ASSERT_TRUE(silent.waitForConnected(5000));
    ASSERT_TRUE(halfway.waitForConnected(5000));
    halfway.write(HandOverCodec::encode(QStringLiteral("/x/unfinished")).left(6));
    ASSERT_TRUE(halfway.waitForBytesWritten(5000));

    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(SingleInstance::handOver(path, {QStringLiteral("/x/quick")}, 5000));
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_EQ(first.takeNames(), QStringList{QStringLiteral("/x/quick")});

    t.restart();
    first.close();
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_FALSE(first.isListening());
    EXPECT_FALSE(QFileInfo::exists(path));
    // Their connections went with the instance.
    EXPECT_TRUE(silent.state() == QLocalSocket::UnconnectedState || silent.waitForDisconnected(2000));
    EXPECT_TRUE(halfway.state() == QLocalSocket::UnconnectedState || halfway.waitForDisconnected(2000));
    EXPECT_TRUE(first.takeNames().isEmpty());
}

// The answer to a start that went away before reading it used to be a write into a closed socket,
// whose signal ends the program.
TEST(SingleInstance, StartThatLeavesBeforeItsAnswerDoesNotEndTheInstance)
{
    Instance one;
    SingleInstance& first = one.instance;
    const QString& path = one.path;
    ASSERT_TRUE(first.listen());
    const QByteArray encodedPath = QFile::encodeName(path);
    const QByteArray stream = HandOverCodec::encodeAll({QStringLiteral("/x/gone")});
    // A start that shut its reading side before it sent is gone for the answer whatever the
    // serving thread's timing.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encodedPath.constData(), size_t(encodedPath.size()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::shutdown(fd, SHUT_RD), 0);
    ASSERT_EQ(::send(fd, stream.constData(), size_t(stream.size()), MSG_NOSIGNAL), stream.size());
    QStringList gone;
    QTRY_VERIFY_WITH_TIMEOUT(!(gone += first.takeNames()).isEmpty(), 5000);
    EXPECT_EQ(gone, QStringList{QStringLiteral("/x/gone")});
    ::close(fd);
    EXPECT_TRUE(SingleInstance::handOver(path, {QStringLiteral("/x/still-served")}, 5000));
    EXPECT_EQ(first.takeNames(), QStringList{QStringLiteral("/x/still-served")});
}

// Only its owner may connect to the socket, also once it was taken over from a crashed instance.
TEST(SingleInstance, SocketFileIsItsOwnersAlone)
{
    for (const bool stale : {false, true}) {
        RuntimeFolder runtime;
        QTemporaryDir home;
        const QString path = SingleInstance::serverPath(home.path());
        if (stale) {
            QFile left(path);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly));
            left.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther | QFileDevice::WriteOther);
        }
        SingleInstance first(home.path());
        ASSERT_TRUE(first.listen()) << stale;
        struct stat st
        {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << stale;
        EXPECT_TRUE(S_ISSOCK(st.st_mode)) << stale;
        EXPECT_EQ(st.st_uid, ::getuid()) << stale;
        EXPECT_EQ(st.st_mode & 077, 0u) << stale;
        EXPECT_EQ(st.st_mode & 0600, 0600u) << stale;
    }
}
