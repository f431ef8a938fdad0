// Reading, ordering and marking the rows of the file-manager grid, without a screen.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "files/manager/FileListModel.h"
#include "files/manager/FolderReader.h"

namespace {

QStringList names(const QVector<FileEntry>& rows)
{
    QStringList out;
    for (const FileEntry& e : rows)
        out << e.name;
    return out;
}

FileEntry entry(const QString& name, bool dir, const QString& size = QString())
{
    FileEntry e;
    e.name = name;
    e.isDir = dir;
    e.size = size;
    e.bytes = size.isEmpty() ? -1 : size.toLongLong();
    return e;
}

// A folder with folders (one hidden), files (one hidden), and a lock file of the program's own.
struct Sample
{
    QTemporaryDir dir;
    Sample()
    {
        QDir d(dir.path());
        d.mkdir(QStringLiteral("b_dir"));
        d.mkdir(QStringLiteral(".hidden_dir"));
        writeFileBytes(d.filePath(QStringLiteral("c.txt")), "123456789");
        writeFileBytes(d.filePath(QStringLiteral("A.txt")), "1234567890");
        writeFileBytes(d.filePath(QStringLiteral(".hidden.txt")), "x");
        writeFileBytes(d.filePath(QStringLiteral("c.txt.lock")), "lock");
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

} // namespace

TEST(FolderReader, ListsParentThenFoldersThenFilesLeavingOutHiddenFilesAndOwnLocks)
{
    Sample s;
    FolderReader::Options o;
    o.showHidden = false;
    o.excluded = {s.path(QStringLiteral("c.txt.lock"))};
    const FolderListing l = FolderReader::read(s.dir.path() + QStringLiteral("/"), o);
    EXPECT_EQ(l.folder, QDir::cleanPath(s.dir.path()));
    EXPECT_FALSE(l.stopped);
    // Hidden folders stay; hidden files and the program's lock file do not show.
    EXPECT_EQ(names(l.rows), QStringList({"..", ".hidden_dir", "b_dir", "A.txt", "c.txt"}));
    EXPECT_EQ(l.rows[0].columnText(5), "1");
    EXPECT_TRUE(l.rows[0].size.isEmpty() && l.rows[0].modified.isEmpty());
    EXPECT_EQ(l.rows[2].columnText(5), "1");
    EXPECT_TRUE(l.rows[2].size.isEmpty());
    EXPECT_FALSE(l.rows[2].modified.isEmpty());
    EXPECT_EQ(l.rows[3].columnText(5), "0");
    EXPECT_EQ(l.rows[3].size, "10");
    EXPECT_FALSE(l.rows[3].type.isEmpty());
    EXPECT_LE(l.rows[3].type.size(), 80);
    for (const FileEntry& e : l.rows)
        EXPECT_TRUE(e.icon >= 0 && e.icon < l.iconNames.size()) << e.name.toStdString();

    o.showHidden = true;
    o.excluded.clear();
    EXPECT_EQ(names(FolderReader::read(s.dir.path(), o).rows),
              QStringList({"..", ".hidden_dir", "b_dir", ".hidden.txt", "A.txt", "c.txt", "c.txt.lock"}));
}

TEST(FolderReader, TheRootHasNoParentRowAndAStoppedReadingKeepsItsRows)
{
    const auto stopAtOnce = [] { return true; };
    EXPECT_TRUE(FolderReader::read(QStringLiteral("/"), {}, stopAtOnce).rows.isEmpty());
    EXPECT_TRUE(FolderReader::isRoot(QStringLiteral("/")));
    EXPECT_EQ(FolderReader::parentFolder(QStringLiteral("/home")), "/");
    EXPECT_EQ(FolderReader::cleanFolder(QStringLiteral("/a/b/")), "/a/b");

    Sample s;
    int asked = 0;
    const FolderListing l = FolderReader::read(s.dir.path(), {}, [&asked] { return ++asked > 3; });
    EXPECT_TRUE(l.stopped);
    // ".." and the three entries read before the stop, still ordered.
    ASSERT_EQ(l.rows.size(), 4);
    EXPECT_EQ(l.rows[0].name, "..");
}

// Times are formatted once per minute of a listing; files of one minute share the text, files
// of other minutes get their own, as the system's short format gives it. A link that leads
// nowhere is listed as a file.
TEST(FolderReader, TimesAndSizesComeFromEachEntryAndABrokenLinkIsAFile)
{
    QTemporaryDir dir;
    QDir d(dir.path());
    const QDateTime base = QDateTime::fromString(QStringLiteral("2024-03-05T10:20:00"), Qt::ISODate);
    const struct
    {
        const char* name;
        QDateTime time;
        QByteArray bytes;
    } files[] = {{"a.txt", base.addSecs(5), "1"},
                 {"b.txt", base.addSecs(50), "22"},
                 {"c.txt", base.addSecs(60), "333"},
                 {"d.txt", base.addDays(-400), ""}};
    for (const auto& f : files) {
        const QString path = writeFileBytes(d.filePath(QLatin1String(f.name)), f.bytes);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(f.time, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("gone")), d.filePath(QStringLiteral("e.lnk"))));
    const FolderListing l = FolderReader::read(dir.path(), {});
    ASSERT_EQ(names(l.rows), (QStringList{"..", "a.txt", "b.txt", "c.txt", "d.txt", "e.lnk"}));
    const QLocale locale = QLocale::system();
    const QString format = locale.dateTimeFormat(QLocale::ShortFormat);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.rows[i + 1].modifiedMs, files[i].time.toMSecsSinceEpoch()) << files[i].name;
        EXPECT_EQ(l.rows[i + 1].modified, locale.toString(files[i].time, format)) << files[i].name;
        EXPECT_EQ(l.rows[i + 1].bytes, files[i].bytes.size()) << files[i].name;
    }
    EXPECT_FALSE(l.rows[5].isDir);
    EXPECT_EQ(l.rows[5].bytes, 0);
    EXPECT_TRUE(l.rows[5].modified.isEmpty());
}

TEST(FolderReader, ALongReadingHandsItsFirstRowsOnceInOrderAndReadsOn)
{
    Sample s;
    FolderReader::Options o;
    o.excluded = {s.path(QStringLiteral("c.txt.lock"))};
    QList<FolderListing> batches;
    // Every reading counts as long here: the batch comes after the first entry read.
    const FolderListing whole = FolderReader::read(
        s.dir.path(), o, {}, [&batches](const FolderListing& part) { batches.append(part); }, 0);
    ASSERT_EQ(batches.size(), 1);
    const FolderListing& first = batches.first();
    EXPECT_EQ(first.folder, whole.folder);
    ASSERT_EQ(first.rows.size(), 2);
    EXPECT_EQ(first.rows[0].name, "..");
    EXPECT_TRUE(names(whole.rows).contains(first.rows[1].name));
    EXPECT_EQ(names(whole.rows), QStringList({"..", ".hidden_dir", "b_dir", ".hidden.txt", "A.txt", "c.txt"}));

    // A reading done within the time hands no batch.
    batches.clear();
    FolderReader::read(s.dir.path(), o, {}, [&batches](const FolderListing& part) { batches.append(part); });
    EXPECT_TRUE(batches.isEmpty());
}

TEST(FolderReader, GoingUpSelectsTheFolderLeftAndANameToSelectWins)
{
    Sample s;
    FolderReader::Options o;
    o.leftFolder = s.path(QStringLiteral("b_dir")) + QStringLiteral("/");
    FolderListing l = FolderReader::read(s.dir.path(), o);
    EXPECT_EQ(l.rows[l.current].name, "b_dir");
    o.selectName = QStringLiteral("c.txt");
    l = FolderReader::read(s.dir.path(), o);
    EXPECT_EQ(l.rows[l.current].name, "c.txt");
}

TEST(FolderReader, OrdersSizesAndTimesByValueWithFoldersInFrontEitherWay)
{
    const QVector<FileEntry> rows = {entry("..", true),         entry("f9", false, "9"),     entry("zdir", true),
                                     entry("f10", false, "10"), entry("f100", false, "100"), entry("Adir", true)};
    struct Case
    {
        int column;
        bool descending;
        QStringList expected;
    };
    const Case cases[] = {
        {3, false, {"..", "zdir", "Adir", "f9", "f10", "f100"}}, // folders have no size: they keep their order
        {3, true, {"..", "zdir", "Adir", "f100", "f10", "f9"}},
        {1, false, {"..", "Adir", "zdir", "f10", "f100", "f9"}}, // names compare lower-cased
        {1, true, {"..", "zdir", "Adir", "f9", "f100", "f10"}},
    };
    for (const Case& c : cases) {
        QVector<FileEntry> sorted = rows;
        FolderReader::order(sorted, c.column, c.descending);
        EXPECT_EQ(names(sorted), c.expected) << c.column << " " << c.descending;
    }
    // Times compare as times, not as their text ("9/1/25" would come after "10/1/25").
    QVector<FileEntry> dated = {entry("old", false), entry("new", false)};
    dated[0].modified = QStringLiteral("9/1/25 10:00");
    dated[0].modifiedMs = 1000;
    dated[1].modified = QStringLiteral("10/1/25 10:00");
    dated[1].modifiedMs = 2000;
    FolderReader::order(dated, 2, false);
    EXPECT_EQ(names(dated), (QStringList{"old", "new"}));
}

TEST(FileListModel, MarksLetterJumpAndHeaderSorting)
{
    FakeSettings settings;
    FileListModel m;
    m.setEntries({entry("..", true), entry("alpha", true), entry("beta.txt", false), entry("Apple.txt", false)}, {});
    EXPECT_EQ(m.columnCount(), 8);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Név");
    EXPECT_EQ(m.headerData(7, Qt::Horizontal).toString(), "selected");

    // A letter jumps to the next name starting with it, then wraps to the top.
    EXPECT_EQ(m.nextByLetter(1, QLatin1Char('A')), 3);
    EXPECT_EQ(m.nextByLetter(3, QLatin1Char('a')), 1);
    EXPECT_EQ(m.nextByLetter(0, QLatin1Char('q')), -1);

    m.toggleMark(0); // ".." has no mark
    m.toggleMark(1); // folders can be marked
    EXPECT_FALSE(m.entry(0)->marked);
    EXPECT_EQ(m.data(m.index(1, 7)).toString(), "1");
    m.flipFileMarks(); // only files flip
    EXPECT_TRUE(m.entry(1)->marked && m.entry(2)->marked && m.entry(3)->marked);
    m.flipFileMarks();
    EXPECT_TRUE(m.entry(1)->marked);
    EXPECT_FALSE(m.entry(2)->marked || m.entry(3)->marked);

    // A header click sorts; the same column again flips; the current entry is followed.
    EXPECT_EQ(m.sortBy(1, 2), 2); // already by name ascending: the same column flips to descending
    EXPECT_TRUE(m.descending());
    EXPECT_EQ(names(m.entries()), QStringList({"..", "alpha", "beta.txt", "Apple.txt"}));
    EXPECT_EQ(m.sortBy(1, 2), 3);
    EXPECT_EQ(names(m.entries()), QStringList({"..", "alpha", "Apple.txt", "beta.txt"}));
}
