/*
 * Checks how the program finds its folders: the data folder named on the command line, paths below
 * the program and data folders, the folder where browsing starts and the data tree of an installed
 * copy. The data folder is state shared by the whole process, and setDataDir() changes what later
 * dataPath() calls answer. The tests that touch the disk therefore create a TempProgramFolder
 * first and build their paths below it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TestSupport.h"
#include "core/ProgramFolders.h"

TEST(ProgramFolders, DataArgumentIsTakenOutOfTheArguments)
{
    QStringList args{QStringLiteral("a.html"), QStringLiteral("--data"), QStringLiteral("/tmp/x"), QStringLiteral("b.css")};
    // Both the switch and the value after it leave the list, so the remaining arguments can be
    // read as file names.
    EXPECT_EQ(ProgramFolders::takeDataArgument(args), QStringLiteral("/tmp/x"));
    EXPECT_EQ(args, (QStringList{QStringLiteral("a.html"), QStringLiteral("b.css")}));

    QStringList eq{QStringLiteral("--data=/d")};
    EXPECT_EQ(ProgramFolders::takeDataArgument(eq), QStringLiteral("/d"));
    EXPECT_TRUE(eq.isEmpty());
}

TEST(ProgramFolders, WindowsStylePathsLandBelowTheDataFolder)
{
    TempProgramFolder dir;
    EXPECT_EQ(ProgramFolders::dataPath(QStringLiteral("Data\\events.log")), dir.file(QStringLiteral("Data/events.log")));
    // Moves the data folder alone; the program folder stays where it was, as the config.ini path
    // shows.
    ProgramFolders::setDataDir(dir.file(QStringLiteral("moved")));
    EXPECT_EQ(ProgramFolders::dataPath(QStringLiteral("Data/x")), dir.file(QStringLiteral("moved/Data/x")));
    EXPECT_EQ(ProgramFolders::programPath(QStringLiteral("config.ini")), dir.file(QStringLiteral("config.ini")));
}

TEST(ProgramFolders, BrowsingStartsInTheUsersFoldersNeverTheProgramsOwn)
{
    TempProgramFolder dir;
    QDir().mkpath(dir.file("site"));
    QFile page(dir.file("site/index.html"));
    // Opened only to create the file: a candidate has to exist to count.
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    struct Case
    {
        const char* what;
        QStringList candidates;
        QString folder;
    };
    // The candidates are tried in order and the first usable one wins. A file stands for its
    // folder, while empty, missing and data folder entries are skipped; the home folder is the
    // last resort.
    const Case cases[] = {
        {"a document's folder", {dir.file("site/index.html")}, dir.file("site")},
        {"a folder", {dir.file("site")}, dir.file("site")},
        {"an unsaved document", {QString(), dir.file("site")}, dir.file("site")},
        {"the data folder is passed over", {ProgramFolders::dataDir(), dir.file("site/index.html")}, dir.file("site")},
        {"a missing folder is passed over", {dir.file("gone/x.html")}, QDir::homePath()},
        {"nothing: the home folder", {}, QDir::homePath()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramFolders::browseFolder(c.candidates), c.folder) << c.what;
}

// A build folder (data/ beside the program, or none at all) is not installed; <prefix>/bin beside
// <prefix>/share/norvane is, and ships its data from there.
TEST(ProgramFolders, TheInstalledLayoutIsToldByTheSharedDataTree)
{
    TempProgramFolder dir;
    QDir().mkpath(dir.file("prefix/bin"));
    EXPECT_TRUE(ProgramFolders::installedDataDirFor(dir.file("prefix/bin")).isEmpty());
    QDir().mkpath(dir.file("prefix/share/norvane"));
    EXPECT_EQ(ProgramFolders::installedDataDirFor(dir.file("prefix/bin")), dir.file("prefix/share/norvane"));
    QDir().mkpath(dir.file("prefix/bin/data"));
    // A data folder beside the program outweighs the shared tree, which still exists here.
    EXPECT_TRUE(ProgramFolders::installedDataDirFor(dir.file("prefix/bin")).isEmpty());
}
