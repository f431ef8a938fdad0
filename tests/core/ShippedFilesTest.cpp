#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "core/ShippedFiles.h"

namespace {
// A shipped tree and a data folder; each version of a shipped file gets a time of its own, as a
// new package brings it.
struct Folders
{
    QTemporaryDir dir;
    QString shipped() const { return dir.filePath(QStringLiteral("prefix/share/norvane")); }
    QString data() const { return dir.filePath(QStringLiteral("home")); }
    QString copyOf(const char* name) const { return data() + QLatin1Char('/') + QLatin1String(name); }
    void ship(const char* name, const QByteArray& bytes, int version)
    {
        const QString path = writeFileBytes(shipped() + QLatin1Char('/') + QLatin1String(name), bytes);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::fromSecsSinceEpoch(1700000000 + version * 86400), QFileDevice::FileModificationTime);
    }
    // The earlier versions the build knows, as git's log lists them.
    QString history() const { return dir.filePath(QStringLiteral("history.txt")); }
    int start() { return ShippedFiles(shipped(), data(), history()).update(); }
};
} // namespace

// An upgrade brings the new versions of the copies the user never changed, and keeps what the
// user edited or deleted.
TEST(ShippedFiles, AnUpgradeReplacesOnlyTheCopiesTheUserNeverChanged)
{
    Folders f;
    for (const char* name : {"Modules/Highlighters/HTML.ini", "Modules/Highlighters/CSS.ini", "Patterns/php.cde", "Skins/Co_Co.zip"})
        f.ship(name, QByteArray("first ") + name, 1);
    EXPECT_EQ(f.start(), 4);
    writeFileBytes(f.copyOf("Modules/Highlighters/CSS.ini"), "my own colours");
    QFile::remove(f.copyOf("Patterns/php.cde"));
    EXPECT_EQ(f.start(), 0); // nothing shipped changed: nothing written, the deleted copy stays away

    // The new version: three files changed (one of the same size), one new.
    f.ship("Modules/Highlighters/HTML.ini", "FIRST Modules/Highlighters/HTML.ini", 2);
    f.ship("Modules/Highlighters/CSS.ini", "second", 2);
    f.ship("Patterns/php.cde", "second", 2);
    f.ship("Scripts/new.cde", "new", 2);
    EXPECT_EQ(f.start(), 2);
    EXPECT_EQ(readFileBytes(f.copyOf("Modules/Highlighters/HTML.ini")), "FIRST Modules/Highlighters/HTML.ini");
    EXPECT_EQ(readFileBytes(f.copyOf("Modules/Highlighters/CSS.ini")), "my own colours");
    EXPECT_FALSE(QFileInfo::exists(f.copyOf("Patterns/php.cde")));
    EXPECT_EQ(readFileBytes(f.copyOf("Skins/Co_Co.zip")), "first Skins/Co_Co.zip");
    EXPECT_EQ(readFileBytes(f.copyOf("Scripts/new.cde")), "new");

    // The user's edit outlives a second upgrade; a copy put back by hand follows the next one
    // only if it is the version that was copied.
    f.ship("Modules/Highlighters/CSS.ini", "third", 3);
    EXPECT_EQ(f.start(), 0);
    EXPECT_EQ(readFileBytes(f.copyOf("Modules/Highlighters/CSS.ini")), "my own colours");
    EXPECT_TRUE(ShippedFiles(f.shipped(), f.data()).restore(QStringLiteral("Patterns/php.cde")));
    EXPECT_EQ(readFileBytes(f.copyOf("Patterns/php.cde")), "second");
    f.ship("Patterns/php.cde", "third", 3);
    EXPECT_EQ(f.start(), 1);
    EXPECT_EQ(readFileBytes(f.copyOf("Patterns/php.cde")), "third");
}

// Copies made before any record was kept: one that is the shipped file or an earlier version of
// it (git's log of data/ names its blob) follows upgrades; one that differs may be the user's and
// is kept. A damaged record counts as none.
TEST(ShippedFiles, CopiesWithoutARecordAreKeptUnlessTheyAreAShippedVersion)
{
    for (const QByteArray& record : {QByteArray(), QByteArray("not\ta\trecord\n\xff\xfe")}) {
        Folders f;
        // "hello\n" is git's blob ce013625…; it was an earlier version of earlier.ini only.
        writeFileBytes(f.history(),
                       ":100644 100644 ce013625030ba8dba906f756967f9e9ca394464a "
                       "1111111111111111111111111111111111111111 M\tdata/earlier.ini\n"
                       ":000000 100644 0000000000000000000000000000000000000000 "
                       "2222222222222222222222222222222222222222 A\tdata/other.ini\n");
        for (const char* name : {"same.ini", "other.ini", "earlier.ini"})
            f.ship(name, "shipped", 1);
        writeFileBytes(f.copyOf("same.ini"), "shipped");
        writeFileBytes(f.copyOf("other.ini"), "hello\n");
        writeFileBytes(f.copyOf("earlier.ini"), "hello\n");
        if (!record.isEmpty())
            writeFileBytes(f.copyOf(ShippedFiles::kRecordFile), record);
        EXPECT_EQ(f.start(), 1);
        EXPECT_EQ(readFileBytes(f.copyOf("earlier.ini")), "shipped");
        EXPECT_EQ(readFileBytes(f.copyOf("other.ini")), "hello\n");
        for (const char* name : {"same.ini", "other.ini", "earlier.ini"})
            f.ship(name, "upgraded", 2);
        EXPECT_EQ(f.start(), 2);
        EXPECT_EQ(readFileBytes(f.copyOf("same.ini")), "upgraded");
        EXPECT_EQ(readFileBytes(f.copyOf("earlier.ini")), "upgraded");
        EXPECT_EQ(readFileBytes(f.copyOf("other.ini")), "hello\n");
    }
}
