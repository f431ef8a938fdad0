/*
 * Checks the path, name and probing helpers of utils/FileRoutines against real files. Tests that
 * need a disk build a QTemporaryDir, which removes its folder when the test ends, and fill it
 * mostly through touch, whose result doubles as the path under test. The pure path tests pass
 * made-up folders such as /srv/site, since they compare text. One test changes process-wide state,
 * the XDG variables and the test mode of QStandardPaths, and has to put both back for the tests
 * that run after it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QUrl>

#include "TestFiles.h"
#include "utils/FileRoutines.h"

namespace {
// Returns the path, so a call can stand directly where a file name is wanted. The default content
// is one byte, for tests that care about the name alone.
QString touch(const QString& path, const QByteArray& bytes = "x")
{
    return writeFileBytes(path, bytes);
}
} // namespace

TEST(FileRoutines, FileExistsCheckCountsFilesOnly)
{
    QTemporaryDir dir;
    const QString file = touch(dir.filePath(QStringLiteral("a.txt")));
    QFile::link(file, dir.filePath(QStringLiteral("link.txt")));
    // The target is not created anywhere in this test, so the link itself exists but leads to no
    // file.
    QFile::link(dir.filePath(QStringLiteral("gone.txt")), dir.filePath(QStringLiteral("dangling.txt")));
    touch(dir.filePath(QStringLiteral("site.desktop")),
          QStringLiteral("[Desktop Entry]\nType=Link\nURL=%1\n").arg(QUrl::fromLocalFile(file).toString()).toUtf8());
    struct Case
    {
        QString path;
        bool exists;
    };
    // The row with question marks is found because they are dropped: a.t?xt? becomes a.txt. Read
    // as one-character wildcards they would need a longer name than a.txt. A folder and an empty
    // path both count as no file.
    const Case cases[] = {
        {file, true},
        {dir.path(), false},
        {dir.filePath(QStringLiteral("link.txt")), true},
        {dir.filePath(QStringLiteral("dangling.txt")), false},
        {dir.filePath(QStringLiteral("a.t?xt?")), true},
        {dir.filePath(QStringLiteral("site.desktop")), true},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isExistingFile(c.path), c.exists) << c.path.toStdString();
}

TEST(FileRoutines, PathsAgainstFolders)
{
    const QString data = QStringLiteral("/home/u/norvane");
    EXPECT_EQ(absoluteFromProgramFolder(QStringLiteral("Data\\x.ini"), data), data + QStringLiteral("/Data/x.ini"));
    EXPECT_EQ(absoluteFromProgramFolder(QStringLiteral("/etc/x.ini"), data), QStringLiteral("/etc/x.ini"));
    // The last argument asks for a closing slash. The base already ends in one here, and the
    // result must not double it.
    EXPECT_EQ(absoluteFromProgramFolder(QStringLiteral("Data"), data + QLatin1Char('/'), true), data + QStringLiteral("/Data/"));

    const QString cwd = QDir::currentPath();
    EXPECT_EQ(absoluteFromBase(QStringLiteral("img\\a.png"), QStringLiteral("/srv/site")), QStringLiteral("/srv/site/img/a.png"));
    // A single leading backslash still means a path below the base, unlike the double slash of a
    // share further down, which is left as it is.
    EXPECT_EQ(absoluteFromBase(QStringLiteral("\\img\\a.png"), QStringLiteral("/srv/site")), QStringLiteral("/srv/site/img/a.png"));
    // Dot segments are resolved in the text: sub and .. cancel out, which leaves /srv/site/a.css.
    EXPECT_EQ(absoluteFromBase(QStringLiteral("../a.css"), QStringLiteral("/srv/site/sub")), QStringLiteral("/srv/site/a.css"));
    QTemporaryDir site;
    EXPECT_EQ(absoluteFromBase(QStringLiteral("img/a.png"), site.path() + QLatin1Char('/')), site.path() + QStringLiteral("/img/a.png"));
    EXPECT_EQ(absoluteFromBase(QStringLiteral("http://x.org/a"), site.path()), QStringLiteral("http://x.org/a"));
    EXPECT_EQ(absoluteFromBase(QStringLiteral("//srv/share"), site.path()), QStringLiteral("//srv/share"));
    EXPECT_EQ(QDir::currentPath(), cwd); // never changes the process's folder

    // With the last argument true the result gets a leading slash; with false it stays relative.
    EXPECT_EQ(relativeInsertPath(QStringLiteral("img/a.png"), QStringLiteral("/srv/site"), QString(), true), QStringLiteral("/img/a.png"));
    EXPECT_EQ(relativeInsertPath(QStringLiteral("img/a.png"), QStringLiteral("/srv/site"), QString(), false), QStringLiteral("img/a.png"));
    // The mask brings its own leading backslash. With the flag set, the result still has one slash
    // in front; without it, the separator is dropped and ../other/b.png starts with its dots.
    const QString mask = QStringLiteral("\\%s");
    EXPECT_EQ(relativeInsertPath(QStringLiteral("/srv/site/img/a.png"), QStringLiteral("/srv/site"), mask, true),
              QStringLiteral("/img/a.png"));
    EXPECT_EQ(relativeInsertPath(QStringLiteral("/srv/other/b.png"), QStringLiteral("/srv/site/"), mask, false),
              QStringLiteral("../other/b.png"));
    // The path takes the place of %s, so a mask can put a folder in front of it.
    EXPECT_EQ(relativeInsertPath(QStringLiteral("a.png"), QStringLiteral("/srv/site"), QStringLiteral("assets/%s"), false),
              QStringLiteral("assets/a.png"));

    // Being below the data folder is not enough: Patterns and Modules count as program data, while
    // Projects in the same place does not.
    EXPECT_TRUE(isInProgramDataFolder(data + QStringLiteral("/Patterns/a.ptr"), data));
    EXPECT_TRUE(isInProgramDataFolder(data + QStringLiteral("/Modules/Highlighters/html.ini"), data));
    EXPECT_FALSE(isInProgramDataFolder(data + QStringLiteral("/Projects/a.html"), data));
}

TEST(FileRoutines, NamesAndChecks)
{
    QTemporaryDir dir;
    const QString a = touch(dir.filePath(QStringLiteral("a.txt")));
    EXPECT_EQ(uniqueFileName(dir.filePath(QStringLiteral("b.txt"))), dir.filePath(QStringLiteral("b.txt")));
    EXPECT_EQ(uniqueFileName(a), dir.filePath(QStringLiteral("a_1.txt")));
    // With a_1.txt taken too, the counter has to move on to 2 and not stop at the first suffix.
    touch(dir.filePath(QStringLiteral("a_1.txt")));
    EXPECT_EQ(uniqueFileName(a), dir.filePath(QStringLiteral("a_2.txt")));
    touch(dir.filePath(QStringLiteral("noext")));
    // Without an extension the suffix goes to the very end of the name.
    EXPECT_EQ(uniqueFileName(dir.filePath(QStringLiteral("noext"))), dir.filePath(QStringLiteral("noext_1")));

    struct Case
    {
        const char* name;
        bool file;
        bool path;
    };
    // Separators and a drive colon are what set the two checks apart: a/b.txt is a good path but
    // no file name. A leading blank, a control character such as the tab, and the empty text fail
    // both.
    const Case cases[] = {
        {"a.txt", true, true},    {" a.txt", false, false}, {"", false, false},     {"a/b.txt", false, true}, {"C:\\a\\b.txt", false, true},
        {"a?.txt", false, false}, {"a\"b", false, false},   {"a\tb", false, false}, {"a|b", false, false},    {"a<b>", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidFileName(QString::fromUtf8(c.name)), c.file) << c.name;
        EXPECT_EQ(isValidPathName(QString::fromUtf8(c.name)), c.path) << c.name;
    }
    EXPECT_EQ(sanitizeFileName(QStringLiteral("a:b?c"), false), QStringLiteral("a_b_c"));
    // Each forbidden character turns into its own underscore, so the four at the end give four.
    // The separators stay because the flag is false; the next call sets it and they are replaced
    // as well.
    EXPECT_EQ(sanitizeFileName(QStringLiteral("<a/b\\c>|\"*"), false), QStringLiteral("_a/b\\c____"));
    EXPECT_EQ(sanitizeFileName(QStringLiteral("a/b\\c"), true), QStringLiteral("a_b_c"));
}

TEST(FileRoutines, WritableTestLeavesTheFileAlone)
{
    QTemporaryDir dir;
    const QString file = touch(dir.filePath(QStringLiteral("keep.txt")), "precious");
    // Starts with old text to show that a successful check clears the reason and does not just
    // leave it untouched.
    QString reason = QStringLiteral("old");
    EXPECT_TRUE(isFileWritable(file, &reason));
    EXPECT_TRUE(reason.isEmpty());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Guards against a probe that opens the file in a truncating mode, which would empty it.
    EXPECT_EQ(f.readAll(), QByteArray("precious"));
    EXPECT_TRUE(isFileWritable(dir.filePath(QStringLiteral("new.txt"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("new.txt"))));
    // Hidden entries are listed too, so a leftover probe file with a dotted name would raise the
    // count above one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The reasons are the user's words, whatever the system's language.
    EXPECT_FALSE(isFileWritable(QStringLiteral("/nonexistent/dir/x.txt"), &reason));
    EXPECT_EQ(reason, QStringLiteral("nincs ilyen állomány vagy könyvtár"));
    EXPECT_FALSE(isFileWritable(dir.path())); // a folder is no file
    EXPECT_FALSE(isFileWritable(dir.path(), &reason));
    EXPECT_EQ(reason, QStringLiteral("a név egy könyvtárat jelöl"));
}

TEST(FileRoutines, DigestAndSystemNames)
{
    QTemporaryDir dir;
    // The digest comes back as capital hex digits, unlike the small ones QByteArray::toHex gives.
    EXPECT_EQ(fileMd5(touch(dir.filePath(QStringLiteral("abc")), "abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(fileMd5(dir.filePath(QStringLiteral("missing"))), QString());
    EXPECT_FALSE(userNameText().isEmpty());
    EXPECT_FALSE(computerNameText().isEmpty());
}

TEST(FileRoutines, SpecialFolderNumbersFollowTheXdgFolders)
{
    // The suite's test mode points the XDG folders at ~/.qttest; here private ones stand in.
    QStandardPaths::setTestModeEnabled(false);
    QTemporaryDir dir;
    const char* vars[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    QList<QByteArray> old;
    for (const char* v : vars) {
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing. The restoring loop relies on that difference.
        old << qgetenv(v);
        qputenv(v, QFile::encodeName(dir.filePath(QString::fromLatin1(v))));
    }
    const struct
    {
        int number;
        QString expected;
    } cases[] = {
        {ShellFolder::AppData, dir.filePath(QStringLiteral("XDG_CONFIG_HOME"))},
        {ShellFolder::LocalAppData, dir.filePath(QStringLiteral("XDG_DATA_HOME"))}, // 28: the data home
        {ShellFolder::InternetCache, dir.filePath(QStringLiteral("XDG_CACHE_HOME"))},
        {ShellFolder::Startup, dir.filePath(QStringLiteral("XDG_CONFIG_HOME/autostart"))},
        {ShellFolder::Programs, dir.filePath(QStringLiteral("XDG_DATA_HOME/applications"))},
        {ShellFolder::Profile, QDir::homePath()},
        {ShellFolder::ProgramFiles, QStringLiteral("/usr/bin")},
        {0x3F, QString()}, // a folder with no counterpart here
        {9999, QString()},
    };
    // EXPECT lets the test go on after a mismatch. An ASSERT would return here and leave the
    // changed variables and the disabled test mode to later tests.
    for (const auto& c : cases)
        EXPECT_EQ(specialFolder(c.number), c.expected) << c.number;
    for (int i = 0; i < 3; ++i)
        old[i].isNull() ? qunsetenv(vars[i]) : qputenv(vars[i], old[i]);
    QStandardPaths::setTestModeEnabled(true);
}

TEST(FileRoutines, ProgramsOnThePath)
{
    EXPECT_TRUE(locateSystemProgram(QStringLiteral("sh")).endsWith(QLatin1String("/sh")));
    // A program that is not found comes back as the bare name, not as an empty text.
    EXPECT_EQ(locateSystemProgram(QStringLiteral("no-such-program-x")), QStringLiteral("no-such-program-x"));
}

TEST(FileRoutines, FilesByExtensionIgnoreCaseAndFolders)
{
    QTemporaryDir dir;
    // The name .e.cde has the right ending but is hidden, and c.cde.bak merely contains it, so
    // neither may be listed. A.CDE is made after b.cde yet expected first, which shows the list is
    // sorted.
    for (const char* name : {"b.cde", "A.CDE", "c.cde.bak", "d.txt", ".e.cde"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder with a matching name must not pass for a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("f.cde")));
    EXPECT_EQ(fileNamesWithExtension(dir.path(), QLatin1StringView(".cde")),
              (QStringList{QStringLiteral("A.CDE"), QStringLiteral("b.cde")}));
    EXPECT_TRUE(fileNamesWithExtension(dir.filePath(QStringLiteral("none")), QLatin1StringView(".cde")).isEmpty());
}
