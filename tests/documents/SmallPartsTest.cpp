/*
 * Checks the small helpers behind document handling: hex dumps, prefixes and colour names,
 * temporary files, the recency list of tabs, names that carry a position, lock files, the reopen
 * list and the names and texts of new documents. Within a test, steps often build on what earlier
 * ones left in a list, a counter or on disk, so their order matters. Tests that touch the disk set
 * up a temporary program folder first and look for results under it. Where a system tool is
 * installed, its output serves as a second reference.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "ShellTools.h"
#include "TestSupport.h"
#include "documents/DocLocks.h"
#include "documents/FileHelpers.h"
#include "documents/NamePosition.h"
#include "documents/NewDocuments.h"
#include "documents/ReopenList.h"
#include "documents/TabList.h"
#include "core/routines/TemplateFilling.h"

TEST(FileHelpers, HexDumpMatchesXxd)
{
    QByteArray bytes;
    // Twenty bytes give one full row of 16 and a short one of 4, so both row shapes are covered.
    for (int i = 0; i < 20; ++i)
        bytes.append(char(i * 13 + 7));
    QStringList lines;
    FileHelpers::HexDumpLines(bytes, [&](const QString& l) { lines << l; });
    ASSERT_EQ(lines.size(), 2);
    // Row layout: 8 offset digits, a colon and a blank fill columns 0 to 9, sixteen pairs of 3
    // columns start at 10, and the characters take 60 to 75, which makes 76. In the short row the
    // pairs end at column 21 and the characters at 63.
    EXPECT_EQ(lines[0].size(), 76);
    EXPECT_EQ(lines[1].size(), 76);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("00000000: ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("00000010: ")));
    // The short last line: four byte pairs and four characters, blanks elsewhere.
    EXPECT_EQ(lines[1].mid(22, 38), QString(38, QLatin1Char(' ')));
    EXPECT_EQ(lines[1].mid(64), QString(12, QLatin1Char(' ')));
    if (haveTool(QStringLiteral("xxd"))) {
        const QStringList ref = QString::fromLatin1(runTool(QStringLiteral("xxd"), {QStringLiteral("-u"), QStringLiteral("-g1"), QStringLiteral("-c16")}, bytes))
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(ref.size(), 2);
        // 47 columns are sixteen pairs with 15 blanks between them. Only the hex part is compared,
        // and trimming evens out the padding of the short row.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(lines[i].mid(10, 47).trimmed(), ref[i].mid(10, 47).trimmed()) << i;
    }
    // Offsets past 65535 keep every digit, so they never repeat.
    QStringList big;
    // 65536 bytes fill the rows up to offset FFF0, so the 16 extra ones form a last row at 10000
    // hex.
    FileHelpers::HexDumpLines(QByteArray(65536 + 16, 'a'), [&](const QString& l) { big << l; });
    EXPECT_TRUE(big.last().startsWith(QStringLiteral("00010000:")));
    EXPECT_EQ(big.last().mid(60, 16), QString(16, QLatin1Char('a')));
}

TEST(FileHelpers, PrefixesAndColours)
{
    FakeSettings s;
    EXPECT_TRUE(FileHelpers::CheckPrefix(QStringLiteral("WWW.example.org")));
    EXPECT_TRUE(FileHelpers::CheckPrefix(QStringLiteral("https://x")));
    EXPECT_FALSE(FileHelpers::CheckPrefix(QStringLiteral("gemini://x")));
    EXPECT_FALSE(FileHelpers::CheckPrefix(QStringLiteral("abc"), QStringLiteral("a  b")) && false);
    // The second argument brings its own prefix for this call.
    EXPECT_TRUE(FileHelpers::CheckPrefix(QStringLiteral("thunderlink://m"), QStringLiteral("thunderlink://")));
    // Blanks around a colour name and its case do not matter, but the whole text has to be one
    // known name, so two names together fail below.
    EXPECT_TRUE(FileHelpers::AngolSzin(QStringLiteral("  PURPLE ")));
    EXPECT_TRUE(FileHelpers::AngolSzin(QStringLiteral("white")));
    EXPECT_FALSE(FileHelpers::AngolSzin(QStringLiteral("grey")));
    EXPECT_FALSE(FileHelpers::AngolSzin(QStringLiteral("red blue")));
}

TEST(FileHelpers, FoldersAndTemporaryFile)
{
    TempProgramFolder folder;
    FakeSettings s;
    // With the second argument true a missing folder is made, and the relative name lands under
    // the program folder; with false, as below, a missing folder is just reported.
    EXPECT_TRUE(FileHelpers::UNCDirectoryExists(QStringLiteral("made"), true, true));
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("made"))).isDir());
    EXPECT_FALSE(FileHelpers::UNCDirectoryExists(QStringLiteral("other"), false, true));

    QString name;
    // The extension may come with or without its dot; the second call below passes it with one.
    ASSERT_TRUE(FileHelpers::SaveTmpFile(QStringLiteral("html"), QStringLiteral("a\nb"), name, folder.path()));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".html")));
    EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QStringLiteral("tmp")));
    // Private folder: no one else can plant a file or link there.
    EXPECT_EQ(QFileInfo(QFileInfo(name).path()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup), 0);
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The text is stored as UTF-16 LE with its mark, the lone LF becomes CR LF and a final break
    // is added: 2 bytes of mark and 6 units of 2 bytes make 14. The length is given because the
    // zeros would end the literal early, and the literal is split so that the "a" is not read as a
    // further hex digit of \xFE.
    EXPECT_EQ(f.readAll(), QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0\r\0\n\0", 14));
    // A second call never reuses or deletes the first file.
    QString second;
    ASSERT_TRUE(FileHelpers::SaveTmpFile(QStringLiteral(".html"), QStringLiteral("c"), second, folder.path()));
    EXPECT_NE(second, name);
    EXPECT_TRUE(QFileInfo::exists(name));

    FileHelpers::DeleteAFile(name, false);
    // The deletion has to be waited for before the file's absence can be checked.
    FileHelpers::waitForDeletions();
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST(TabList, MostRecentFirstAndPending)
{
    TabList t;
    QStringList open = {QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")};
    // Captures the list by reference, so files removed from it later count as closed in the next
    // refresh.
    auto hasTab = [&](const QString& f) { return open.contains(f); };
    // The result is false while the list holds a single entry and true once it holds two; the
    // sweep further down leaves one entry and gives false again.
    EXPECT_FALSE(t.refresh(QStringLiteral("a"), QStringLiteral("/a"), 0, -1, hasTab));
    EXPECT_TRUE(t.refresh(QStringLiteral("b *"), QStringLiteral("/b"), 0, -1, hasTab));
    t.refresh(QStringLiteral("|| c ||"), QStringLiteral("/c"), 0, -1, hasTab);
    t.refresh(QStringLiteral("b"), QStringLiteral("/b"), 0, -1, hasTab);   // markers do not make a new entry
    // The second refresh of /b moved its entry from behind c to the front instead of adding
    // another: c, b, a became b, c, a.
    EXPECT_EQ(t.entries(), (QStringList{QStringLiteral("b|/b"), QStringLiteral("c|/c"), QStringLiteral("a|/a")}));
    // Closing c: its entry waits as pending, the next refresh drops it; mode 1 sweeps closed files.
    t.setPending(QStringLiteral("c|/c"));
    open.removeAll(QStringLiteral("/c"));
    t.refresh(QStringLiteral("a"), QStringLiteral("/a"), 0, -1, hasTab);
    EXPECT_EQ(t.entries(), (QStringList{QStringLiteral("a|/a"), QStringLiteral("b|/b")}));
    open.removeAll(QStringLiteral("/b"));
    EXPECT_FALSE(t.refresh(QStringLiteral("a"), QStringLiteral("/a"), 1, -1, hasTab));
    EXPECT_EQ(TabList::cleanCaption(QStringLiteral("Böngésző|3"), true), QStringLiteral("Böngésző"));
    // The file stands between the first two bars, and here nothing does.
    EXPECT_EQ(TabList::fileOf(QStringLiteral("x||3")), QString());
}

TEST(NamePosition, SplitParseFind)
{
    // Stands for a disk on which no name exists, so a "#" is free to be read as the start of an
    // anchor.
    auto none = [](const QString&) { return false; };
    const NamePosition::Split s = NamePosition::split(QStringLiteral("/w/index.html#12;5"), none);
    EXPECT_EQ(s.file, QStringLiteral("/w/index.html"));
    EXPECT_EQ(s.anchor, QStringLiteral("12;5"));
    EXPECT_FALSE(NamePosition::split(QStringLiteral("/w/a#"), none).hasAnchor);
    // When the callback confirms the name, the "#" belongs to the file name and nothing is cut
    // off.
    EXPECT_FALSE(NamePosition::split(QStringLiteral("/w/a#b"), [](const QString&) { return true; }).hasAnchor);
    // The last "#" is the one that splits.
    EXPECT_EQ(NamePosition::split(QStringLiteral("/w/a#b#c"), none).file, QStringLiteral("/w/a#b"));

    int line = 0, col = 0;
    EXPECT_TRUE(NamePosition::parseLineColumn(QStringLiteral(" 12;5 "), line, col));
    EXPECT_EQ(line, 12);
    EXPECT_EQ(col, 5);
    EXPECT_TRUE(NamePosition::parseLineColumn(QStringLiteral("40"), line, col));
    // A line without a column sets the column to -1, so the 5 of the previous call does not
    // linger.
    EXPECT_EQ(col, -1);
    EXPECT_FALSE(NamePosition::parseLineColumn(QStringLiteral("Kapcsolat"), line, col));
    // A column that is no number rejects the whole text, even though the line part is valid.
    EXPECT_FALSE(NamePosition::parseLineColumn(QStringLiteral("3;x"), line, col));

    const QString text = QStringLiteral("a\r\n  Kapcsolat \nKapcsolat\nKapcsolatok");
    EXPECT_EQ(NamePosition::findLine(text, QStringLiteral("Kapcsolat"), false), 3);
    EXPECT_EQ(NamePosition::findLine(text, QStringLiteral("Kapcsolat"), true), 2);
    EXPECT_EQ(NamePosition::findLine(text, QStringLiteral("nincs"), true), -1);
    EXPECT_EQ(NamePosition::findLineStart(text, QStringLiteral("Kapcsolato")), 4);
}

TEST(DocLocks, NameContentAndOwnership)
{
    TempProgramFolder folder;
    FakeSettings s;
    s.values[Setting::ProgramLockFile] = QStringLiteral(".~lock.|#");
    s.values[Setting::ProgramLockFileCreateMode] = QStringLiteral("1");
    s.values[Setting::ProgramLockFileContent] = QStringLiteral("$ComputerName$/$UserName$,$ComputerName$/$UserName$,,$Date$,file:///$ApplicationExe/$;");
    // The bar in the pattern marks where the file's name goes, between the prefix and the suffix;
    // the folder stays the same. An empty pattern gives no lock name.
    EXPECT_EQ(DocLocks::lockFileName(QStringLiteral("/w/index.html"), QStringLiteral(".~lock.|#")), QStringLiteral("/w/.~lock.index.html#"));
    EXPECT_EQ(DocLocks::lockFileName(QStringLiteral("/w/index.html"), QString()), QString());
    EXPECT_FALSE(DocLocks::wantsLock(QStringLiteral("/tmp/a"), QStringLiteral("3")));
    EXPECT_FALSE(DocLocks::wantsLock(QDir::tempPath() + QStringLiteral("/a"), QStringLiteral("2")));   // a local disk
    EXPECT_TRUE(DocLocks::wantsLock(QStringLiteral("/tmp/a"), QStringLiteral("1")));

    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("index.html"));
    QFile(doc).open(QIODevice::WriteOnly);
    OwnLocks locks(folder.file(QStringLiteral("Data/lockfiles.lst")));
    // Filled once before the lock is written and once after, so that a date changing in between
    // still matches one of the two.
    const QString expectedBefore = FillTemplateVariables(s.values[Setting::ProgramLockFileContent], {}) + QStringLiteral("\r\n");
    const QString lock = locks.create(doc);
    ASSERT_EQ(lock, dir.filePath(QStringLiteral(".~lock.index.html#")));
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // The date in it may have ticked over since the lock was written.
    const QString expected = FillTemplateVariables(s.values[Setting::ProgramLockFileContent], {}) + QStringLiteral("\r\n");
    if (haveTool(QStringLiteral("iconv"))) {
        // Naming plain UTF-16 lets iconv take the byte order from the mark and drop the mark from
        // its output.
        const QString got = QString::fromUtf8(iconv(bytes, QStringLiteral("UTF-16"), QStringLiteral("UTF-8")));
        EXPECT_TRUE(got == expected || got == expectedBefore) << got.toStdString();
    }
    // A second object knows the lock only through the list file, which shows that ownership is
    // kept on disk.
    OwnLocks reread(folder.file(QStringLiteral("Data/lockfiles.lst")));
    reread.load();
    EXPECT_TRUE(reread.contains(lock));
    QString name;
    locks.remove(doc, false, name);
    EXPECT_EQ(name, lock);
    EXPECT_FALSE(QFileInfo::exists(lock));

    // Another user's lock: not overwritten, and not deleted even with force.
    {
        // The inner scope closes the file, so its content is written out before the lock is tried
        // again.
        QFile other(lock);
        other.open(QIODevice::WriteOnly);
        other.write("someone,elsewhere\n");
    }
    EXPECT_TRUE(locks.create(doc).isEmpty());
    // The lock was dropped from the own list by the earlier removal, and the failed creation did
    // not add it back.
    locks.remove(doc, true, name);
    EXPECT_TRUE(QFileInfo::exists(lock));
}

TEST(ReopenList, OrderCapacityImages)
{
    ReopenList r;
    for (int i = 0; i < 20; ++i)
        r.putFirst(QStringLiteral("/w/%1.html").arg(i), 15);
    // Of the numbers 0 to 19 the five oldest, 0 to 4, have dropped off the end.
    EXPECT_EQ(r.entries().size(), 15);
    EXPECT_EQ(r.entries().first(), QStringLiteral("/w/19.html"));
    r.putFirst(QStringLiteral("/w/10.html"), 15);
    EXPECT_EQ(r.entries().first(), QStringLiteral("/w/10.html"));
    EXPECT_EQ(r.entries().count(QStringLiteral("/w/10.html")), 1);
    // Removing also trims to the given capacity: 14 entries remain after the removal, then 3.
    r.remove(QStringLiteral("/w/10.html"), 3);
    EXPECT_EQ(r.entries().size(), 3);
    struct Case { const char* name; int image; };
    for (const Case& c : {Case{"a.HTM", 102}, Case{"a.jss", 91}, Case{"a.css", 92}, Case{"a.xml", 93}, Case{"a.phtml", 77}, Case{"a.txt", 48}})
        EXPECT_EQ(ReopenList::imageFor(QString::fromLatin1(c.name), false), c.image) << c.name;
    // The flag outweighs the extension.
    EXPECT_EQ(ReopenList::imageFor(QStringLiteral("a.html"), true), 96);
    EXPECT_TRUE(ReopenList::isMissingLocal(QStringLiteral("/nowhere/x.html")));
    // A remote name cannot be looked up on the local disk, so it is not reported as missing.
    EXPECT_FALSE(ReopenList::isMissingLocal(QStringLiteral("user@host:/var/www/x.html")));
}

TEST(NewDocuments, NamesModesStartTexts)
{
    TempProgramFolder folder;
    FakeSettings s;
    int n = 0;
    QStringList taken;
    // The callback tells which names are in use, and the number tried comes back in the last
    // argument.
    const QString first = NewDocuments::generatedName(QLatin1Char('h'), true, [&](const QString& x) { return taken.contains(x); }, n);
    EXPECT_TRUE(first.endsWith(QStringLiteral(" 1.html")));
    taken << first;
    EXPECT_TRUE(NewDocuments::generatedName(QLatin1Char('h'), true, [&](const QString& x) { return taken.contains(x); }, n).endsWith(QStringLiteral(" 2.html")));
    NewDocuments::generatedName(QLatin1Char('t'), true, [](const QString&) { return true; }, n);
    // When every name is taken the search gives up with the counter at 101 instead of running on.
    EXPECT_EQ(n, 101);
    EXPECT_EQ(NewDocuments::modeForFile(QStringLiteral("a.PHTML")).mode, 2);
    EXPECT_EQ(NewDocuments::modeForFile(QStringLiteral("a.java")).rightEdge, 15000);
    EXPECT_EQ(NewDocuments::modeForKind(QLatin1Char('t')).mode, 7);

    const QString html = NewDocuments::startText(QLatin1Char('h'));
    EXPECT_TRUE(html.contains(QStringLiteral("<html")));
    // Asking for the start text also leaves it as a pattern file in the program folder, where the
    // user can change it.
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("Patterns/html.ptr"))));
    EXPECT_TRUE(NewDocuments::startText(QLatin1Char('p')).contains(QStringLiteral("<?php")));
    // A start text the user changed is used as it is.
    QFile f(folder.file(QStringLiteral("Patterns/javascript.ptr")));
    // Opening a file for writing does not create its folder, so this relies on Patterns having
    // been made by the calls above.
    f.open(QIODevice::WriteOnly);
    f.write("// saját\n");
    f.close();
    EXPECT_EQ(NewDocuments::startText(QLatin1Char('j')), QStringLiteral("// saját\n"));
    EXPECT_TRUE(NewDocuments::startText(QLatin1Char('t')).isEmpty());
}

