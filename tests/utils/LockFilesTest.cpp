/*
 * Checks how the lock file beside a document is named and judged: absent, own, foreign or
 * unreadable. The first test rewrites one lock path in a temporary folder again and again, so each
 * check depends on the write just before it. Own content is built from the running computer name,
 * user name and program path, which lets the test pass on any machine.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

#include "utils/FileRoutines.h"
#include "utils/LockFiles.h"

namespace {
// Opening with WriteOnly truncates, so a shorter text leaves no tail of the previous one. The
// QFile destructor closes the file on return, so the bytes are complete before the lock is
// inspected.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// The content this program writes into its own lock files.
QString ownLockText(const QString& user)
{
    const QString mark = computerNameText() + QLatin1Char('/') + user;
    return mark + QLatin1Char(',') + mark + QStringLiteral(",,13.12.2026 10:00,file:///") + QCoreApplication::applicationFilePath()
        + QLatin1Char(';');
}
} // namespace

TEST(LockFiles, OwnLockIsOwnOthersAreForeign)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("report.odt"));
    const QString lock = dir.filePath(QStringLiteral(".~lock.report.odt#"));
    EXPECT_EQ(lockFileNameFor(doc, QStringLiteral(".~lock.|#")), lock);
    EXPECT_EQ(lockFileNameFor(QString(), QStringLiteral(".~lock.|#")), QString());
    EXPECT_EQ(inspectLockFile(lock).kind, LockFileState::None); // no lock file
    EXPECT_EQ(inspectLockFile(QString()).kind, LockFileState::None);

    write(lock, ownLockText(userNameText()).toUtf8());
    EXPECT_EQ(inspectLockFile(lock).kind, LockFileState::Own);
    // The program path with backslashes counts as well.
    QString back = ownLockText(userNameText());
    back.replace(QCoreApplication::applicationFilePath(),
                 QString(QCoreApplication::applicationFilePath()).replace(QLatin1Char('/'), QLatin1Char('\\')));
    write(lock, back.toUtf8());
    EXPECT_EQ(inspectLockFile(lock).kind, LockFileState::Own);

    // Computer and program path stay the same as in the own lock, so the user name alone makes
    // this one foreign. The UTF-8 mark written in front must not show up in the returned text.
    const QString foreign = ownLockText(QStringLiteral("someone-else"));
    write(lock, QByteArray("\xEF\xBB\xBF") + foreign.toUtf8());
    LockFileState state = inspectLockFile(lock);
    EXPECT_EQ(state.kind, LockFileState::Foreign);
    EXPECT_EQ(state.text, foreign);

    // Another office program: another user and program, read in the legacy page.
    write(lock, QByteArray("gép/J\xF3zsef,gép/J\xF3zsef,,/usr/lib/office/soffice;"));
    state = inspectLockFile(lock);
    EXPECT_EQ(state.kind, LockFileState::Foreign);
    // The lone F3 byte is not valid UTF-8, which forces the legacy reading. Only the tail is
    // compared, because the two UTF-8 bytes of the earlier é come out as other characters there.
    EXPECT_TRUE(state.text.endsWith(QStringLiteral("J\u00F3zsef,,/usr/lib/office/soffice;")));

    // An empty pattern names the folder alone: no lock file there.
    EXPECT_EQ(inspectLockFile(lockFileNameFor(doc, QString())).kind, LockFileState::None);
}

TEST(LockFiles, UnreadableLockSaysWhy)
{
    QTemporaryDir dir;
    QString lock = dir.filePath(QStringLiteral(".~lock.a.txt#"));
    write(lock, "x");
    QFile::setPermissions(lock, QFileDevice::Permissions());
    if (geteuid() == 0) {
        // Root reads everything; a write-only kernel file is unreadable even for root.
        lock.clear();
        for (const char* p : {"/sys/bus/pci/rescan", "/sys/class/zram-control/hot_remove"}) {
            QFile probe(QString::fromLatin1(p));
            if (QFileInfo(probe).isFile() && !probe.open(QIODevice::ReadOnly))
                lock = QString::fromLatin1(p);
        }
        // A machine with neither kernel file cannot produce the condition, so the test is skipped
        // instead of failing.
        if (lock.isEmpty())
            GTEST_SKIP() << "no unreadable file available to root";
    }
    const LockFileState state = inspectLockFile(lock);
    EXPECT_EQ(state.kind, LockFileState::Unreadable);
    EXPECT_FALSE(state.text.isEmpty());
}
