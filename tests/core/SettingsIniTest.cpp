/*
 * Exercises the settings helpers against a config.ini in a temporary folder, from the missing file
 * through its creation to values written and read back. The steps build on each other: the reads
 * that must create nothing come before the first plain read, and later reads depend on the writes
 * above them.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "TestSupport.h"
#include "core/settings/SettingsIni.h"
#include "utils/IniFile.h"

TEST(SettingsIni, TheSettingsFileRoutines)
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("config.ini"));
    // The path is shared state behind the readers that take no file name, so it is cleared again
    // at the end.
    setSettingsPath(path);
    // Without a settings file the typed readers give their defaults and create nothing.
    EXPECT_EQ(readIniInteger(QStringLiteral("Editor"), QStringLiteral("TabSize"), 7), 7);
    EXPECT_TRUE(readIniBool(QStringLiteral("Editor"), QStringLiteral("X"), true));
    EXPECT_EQ(readIniStringOf(folder.file(QStringLiteral("other.ini")), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_FALSE(QFile::exists(path));
    // The first plain read creates it holding only the byte-order mark.
    EXPECT_EQ(readIniString(QStringLiteral("Editor"), QStringLiteral("TabSize"), QStringLiteral("7")), QStringLiteral("7"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xFF\xFE"));
    // 0x0077 covers Qt's group and other permission bits; the new file must grant none of them.
    EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);

    // An empty path means the current settings file: the reads below find both values there.
    EXPECT_TRUE(writeIniStringOf(QString(), QStringLiteral("Editor"), QStringLiteral("Flag"), QStringLiteral("0")));
    EXPECT_TRUE(writeIniIntegerOf(QString(), QStringLiteral("Editor"), QStringLiteral("TabSize"), 3));
    EXPECT_FALSE(readIniBool(QStringLiteral("Editor"), QStringLiteral("Flag"), true));
    EXPECT_EQ(readIniInteger(QStringLiteral("Editor"), QStringLiteral("TabSize"), 7), 3);

    // Blank lines go in either mode; 0 also drops the repeated "a", 1 keeps it.
    EXPECT_TRUE(writeIniList(QStringLiteral("Reopen"), QStringLiteral("F"), QStringLiteral("a\r\n\r\nb\r\na\r\n")));
    EXPECT_EQ(readIniList(QStringLiteral("Reopen"), QStringLiteral("F"), 0), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(readIniList(QStringLiteral("Reopen"), QStringLiteral("F"), 1), QStringLiteral("a\r\nb\r\na\r\n"));

    IniFile ini(path);
    // Lines become keys numbered from 0, so "y" is under "1".
    writeIniLines(ini, QStringLiteral("Fav"), QStringLiteral("x\ny"));
    writeIniBool(ini, QStringLiteral("Editor"), QStringLiteral("B"), true);
    deleteIniKey(ini, QStringLiteral("Editor"), QStringLiteral("Flag"));
    EXPECT_EQ(ini.readString(QStringLiteral("Fav"), QStringLiteral("1")), QStringLiteral("y"));
    EXPECT_EQ(ini.readString(QStringLiteral("Editor"), QStringLiteral("B")), QStringLiteral("1"));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Editor"), QStringLiteral("Flag")));
    setSettingsPath(QString());
}
