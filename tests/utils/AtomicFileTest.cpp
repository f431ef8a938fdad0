#include <gtest/gtest.h>

#include "TestFiles.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "utils/AtomicFile.h"
#include "utils/FileAccess.h"
#include "utils/FileNameBytes.h"
#include "utils/LegacyCodePage.h"

TEST(AtomicFile, ReplacesContentKeepsPermissionsAndLinks)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(AtomicFile::write(target, "old"));
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(AtomicFile::write(link, "new content"));
    EXPECT_EQ(readFileBytes(target), QByteArray("new content"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFile::permissions(target) & 0xF0FF, (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup) & 0xF0FF);
}

TEST(AtomicFile, NewFileTakesRequestedPermissionsAndFailureLeavesOldFile)
{
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("s.ini"));
    ASSERT_TRUE(AtomicFile::write(secret, "x", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(QFile::permissions(secret) & QFileDevice::ReadOther);

    QString error;
    EXPECT_FALSE(AtomicFile::write(dir.filePath(QStringLiteral("missing/dir/f")), "y", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(LegacyCodePage, HungarianLettersRoundTripThroughWindows1250)
{
    const QString text = QStringLiteral("árvíztűrő tükörfúrógép");
    const QByteArray bytes = LegacyCodePage::fromUnicode(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(6)), 0xFB); // ű
    EXPECT_EQ(LegacyCodePage::toUnicode(bytes), text);
}

namespace {
struct LimitedWrite
{
    bool ok = true;
    QString error;
};

// Writes under a file-size limit in a child process, as on a full disk: every write past the
// limit fails (EFBIG) the way a full disk fails (ENOSPC).
LimitedWrite writeUnderSizeLimit(const QString& path, const QByteArray& bytes, rlim_t limit)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        QString error;
        const bool ok = AtomicFile::write(path, bytes, &error);
        const QByteArray text = error.toUtf8();
        (void)!::write(pipeFds[1], text.constData(), size_t(text.size()));
        ::_exit(ok ? 0 : 1);
    }
    ::close(pipeFds[1]);
    QByteArray text;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, QString::fromUtf8(text)};
}
} // namespace

TEST(AtomicFile, SaveOnFullDiskKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("doc.txt"));
    const QByteArray old("a document of thirty bytes...\n");
    // Sizes below, at and above the 16 KiB a buffered writer keeps before it writes, and a
    // piece bigger than the writer's own buffer, refused in the middle of it.
    for (const int size : {100, 16000, 16384, 100000, 300000}) {
        SCOPED_TRACE(size);
        writeFileBytes(file, old);
        const LimitedWrite w = writeUnderSizeLimit(file, QByteArray(size, 'x'), 50);
        EXPECT_FALSE(w.ok);
        EXPECT_EQ(readFileBytes(file), old);
        EXPECT_FALSE(w.error.isEmpty());
        EXPECT_FALSE(w.error.contains(QStringLiteral("Unknown error"), Qt::CaseInsensitive));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.txt")});
    }
}

// Big pieces go out through a smaller buffer: every byte arrives once and in order, whatever
// the pieces' sizes, in the atomic write and in the write over the file itself.
TEST(AtomicFile, PiecesOfAnySizeArriveWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.txt"));
    QByteArray expected;
    for (int i = 0; expected.size() < 700000; ++i)
        expected += QByteArray::number(i) + (i % 7 ? " " : "\n");
    const QList<qsizetype> cuts = {0, 1, 131072, 131073, 400001, expected.size()};
    const AtomicFile::Producer pieces = [&](const AtomicFile::Sink& out) {
        for (qsizetype i = 0; i + 1 < cuts.size(); ++i)
            if (!out(QByteArrayView(expected).sliced(cuts[i], cuts[i + 1] - cuts[i])))
                return false;
        return true;
    };
    ASSERT_TRUE(AtomicFile::write(file, pieces));
    EXPECT_EQ(readFileBytes(file), expected);

    writeFileBytes(file, QByteArray(900000, 'o'));
    AtomicFile::Failure failure;
    ASSERT_TRUE(AtomicFile::writeInPlace(file, pieces, &failure));
    EXPECT_EQ(readFileBytes(file), expected);
}

// A big file that a save replaces is let go after the save: its content is gone and no
// descriptor of it stays open.
TEST(AtomicFile, AReplacedBigFileIsLetGo)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.txt"));
    writeFileBytes(file, QByteArray(9 << 20, 'o'));
    const auto openFiles = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size(); };
    const qsizetype before = openFiles();
    ASSERT_TRUE(AtomicFile::write(file, QByteArray("new")));
    EXPECT_EQ(readFileBytes(file), QByteArray("new"));
    for (int wait = 0; wait < 200 && openFiles() > before; ++wait)
        QThread::msleep(10);
    EXPECT_EQ(openFiles(), before);
}

TEST(AtomicFile, WriteProtectedFileStaysProtected)
{
    if (!unprivileged::runHere())
        return;
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    writeFileBytes(locked, "keep");
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    QString error;
    EXPECT_FALSE(AtomicFile::write(locked, "lost", &error));
    EXPECT_EQ(readFileBytes(locked), QByteArray("keep"));
    EXPECT_FALSE(error.isEmpty());
}

TEST(FileNameBytes, NamesThatAreNotUtf8SurviveTheRoundTrip)
{
    const QByteArray cases[] = {
        QByteArray("plain.txt"),     QByteArray("\xC3\xA1rv\xC3\xADz.txt"),   QByteArray("latin1-\xE1rv\xEDz.txt"),
        QByteArray("half-\xC3.txt"), QByteArray("\xF0\x9F\x98\x80-\xFF\xFE"), QByteArray("\xED\xA0\x80 surrogate bytes"),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().constData());
        const QString name = FileNameBytes::fromBytes(bytes);
        EXPECT_EQ(FileNameBytes::toBytes(name), bytes);
        const bool valid = QString::fromUtf8(bytes).toUtf8() == bytes;
        EXPECT_EQ(FileNameBytes::hasRawBytes(name), !valid);
        if (valid) {
            EXPECT_EQ(name, QString::fromUtf8(bytes));
        }
        EXPECT_FALSE(FileNameBytes::hasRawBytes(FileNameBytes::forDisplay(name)));
    }

    // Such a file is written and read by its own name.
    QTemporaryDir dir;
    const QString name = FileNameBytes::fromBytes(QFile::encodeName(dir.path()) + "/\xE1rv\xEDz.txt");
    ASSERT_TRUE(AtomicFile::write(name, "bytes"));
    QByteArray back;
    QString error;
    ASSERT_TRUE(FileAccess::readRegular(name, 0, back, error));
    EXPECT_EQ(back, QByteArray("bytes"));
    EXPECT_EQ(FileAccess::kindOf(name), FileAccess::Kind::Regular);
    ::unlink(FileNameBytes::toBytes(name).constData()); // beyond the reach of QTemporaryDir's removal
}

TEST(FileAccess, SpecialFilesAreNamedAndNeverWaitedFor)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray bytes;
    QString error;
    FileAccess::Kind kind = FileAccess::Kind::Regular;
    // Opening a FIFO for reading would wait for a writer; this returns at once.
    EXPECT_FALSE(FileAccess::readRegular(fifo, 0, bytes, error, &kind));
    EXPECT_EQ(kind, FileAccess::Kind::Fifo);
    EXPECT_FALSE(FileAccess::readRegular(dir.path(), 0, bytes, error, &kind));
    EXPECT_EQ(kind, FileAccess::Kind::Directory);
    EXPECT_FALSE(FileAccess::readRegular(dir.filePath(QStringLiteral("none")), 0, bytes, error, &kind));
    EXPECT_EQ(kind, FileAccess::Kind::Missing);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileAccess::kindOf(QStringLiteral("/dev/null")), FileAccess::Kind::CharDevice);

    // Files whose size says 0 are read to their end; a prefix stops early.
    ASSERT_TRUE(FileAccess::readRegular(QStringLiteral("/proc/self/status"), 0, bytes, error));
    EXPECT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(FileAccess::readRegular(QStringLiteral("/proc/self/status"), 4, bytes, error));
    EXPECT_EQ(bytes.size(), 4);
}

// A big file is read in parts side by side: every byte arrives in its place, a prefix asked for
// stops where it was asked, and a reading followed block by block still hears every block.
TEST(FileAccess, BigFilesArriveWholeWhicheverWayTheyAreRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.bin"));
    QByteArray content((qsizetype(9) << 20) + 7, Qt::Uninitialized);
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char((i * 131) ^ (i >> 11));
    ASSERT_EQ(writeFileBytes(path, content), path);
    QByteArray bytes;
    QString error;
    ASSERT_TRUE(FileAccess::readRegular(path, 0, bytes, error));
    EXPECT_TRUE(bytes == content);
    ASSERT_TRUE(FileAccess::readRegular(path, content.size() - 5, bytes, error));
    EXPECT_TRUE(bytes == content.left(content.size() - 5));
    int blocks = 0;
    ASSERT_TRUE(FileAccess::readRegular(path, 0, bytes, error, nullptr, [&blocks](qint64, qint64) { return ++blocks > 0; }));
    EXPECT_TRUE(bytes == content);
    EXPECT_GE(blocks, 9);
}

namespace {
// Ids of no one on the test machine: the file's owner, a group "nobody" is given, and one it
// is not given.
constexpr uid_t kOtherOwner = 48213;
constexpr gid_t kSharedGroup = 48214;
constexpr gid_t kForeignGroup = 48215;

struct stat statOf(const QString& path)
{
    struct stat st
    {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}
} // namespace

// A group member saving a shared file (another owner, the group's write bit) gave the file its
// own group: the owner's change failed and took the group's with it. The group is kept where
// the owner cannot be; a replace that could keep neither is refused when asked to keep them, and
// a file with a second name is never replaced then.
TEST(AtomicFile, AMemberOfTheGroupKeepsTheGroupAndASecondNameIsNeverReplaced)
{
    const std::string folder = unprivileged::handedOver();
    const auto at = [&folder](const char* name) { return QString::fromStdString(folder) + QLatin1Char('/') + QLatin1String(name); };
    if (unprivileged::inChild()) {
        EXPECT_TRUE(AtomicFile::write(at("shared.txt"), "member's text"));
        AtomicFile::Failure failure;
        const auto text = [](const char* t) { return [t](const AtomicFile::Sink& out) { return out(QByteArrayView(t)); }; };
        EXPECT_FALSE(AtomicFile::write(at("foreign.txt"), text("lost"), &failure, AtomicFile::Replace::KeepingNamesAndGroup));
        EXPECT_EQ(failure.lost, AtomicFile::Lost::Group);
        EXPECT_FALSE(failure.text.isEmpty());
        return;
    }
    QTemporaryDir dir;
    const QString linked = dir.filePath(QStringLiteral("linked.txt"));
    writeFileBytes(linked, "old");
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(), QFile::encodeName(dir.filePath(QStringLiteral("second.txt"))).constData()), 0);
    AtomicFile::Failure failure;
    EXPECT_FALSE(AtomicFile::write(
        linked, [](const AtomicFile::Sink& out) { return out("new"); }, &failure, AtomicFile::Replace::KeepingNamesAndGroup));
    EXPECT_EQ(failure.lost, AtomicFile::Lost::OtherNames);
    EXPECT_EQ(readFileBytes(dir.filePath(QStringLiteral("second.txt"))), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary file left

    if (::geteuid() != 0)
        GTEST_SKIP() << "a file of another owner needs root";
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString shared = writeFileBytes(dir.filePath(QStringLiteral("shared.txt")), "owner's text");
    const QString foreign = writeFileBytes(dir.filePath(QStringLiteral("foreign.txt")), "kept");
    ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), kOtherOwner, kSharedGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0664), 0);
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), kOtherOwner, kForeignGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0666), 0);
    unprivileged::runInChild({kSharedGroup}, dir.path().toStdString());

    EXPECT_EQ(readFileBytes(shared), QByteArray("member's text"));
    EXPECT_EQ(statOf(shared).st_gid, kSharedGroup);
    EXPECT_EQ(statOf(shared).st_mode & 07777, 0664u);
    EXPECT_EQ(readFileBytes(foreign), QByteArray("kept"));
    EXPECT_EQ(statOf(foreign).st_uid, kOtherOwner);
    EXPECT_EQ(statOf(foreign).st_gid, kForeignGroup);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}
