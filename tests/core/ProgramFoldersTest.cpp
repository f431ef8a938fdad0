#include <gtest/gtest.h>

#include <QFile>

#include "TestSupport.h"
#include "core/ProgramFolders.h"

TEST(ProgramFolders, DataArgumentIsTakenOutOfTheArguments)
{
    QStringList args{QStringLiteral("a.html"), QStringLiteral("--data"), QStringLiteral("/tmp/x"), QStringLiteral("b.css")};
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
    ProgramFolders::setDataDir(dir.file(QStringLiteral("moved")));
    EXPECT_EQ(ProgramFolders::dataPath(QStringLiteral("Data/x")), dir.file(QStringLiteral("moved/Data/x")));
    EXPECT_EQ(ProgramFolders::programPath(QStringLiteral("config.ini")), dir.file(QStringLiteral("config.ini")));
}
