// What a start does with the file where the settings should be.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "TestFiles.h"
#include "core/settings/SettingsFileCheck.h"
#include "utils/IniFile.h"

using Verdict = SettingsFileCheck::Verdict;

TEST(SettingsFileCheck, OnlyAnUnusableFileGoesAside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));

    EXPECT_EQ(SettingsFileCheck::check(path).verdict, Verdict::Missing);

    writeFileBytes(path, IniFile::encodeUtf16(QStringLiteral("[Program]\r\nLeft=1\r\n")));
    const auto usable = SettingsFileCheck::check(path);
    EXPECT_EQ(usable.verdict, Verdict::Usable);
    EXPECT_TRUE(usable.asidePath.isEmpty());
    EXPECT_TRUE(SettingsFileCheck::message(path, usable).isEmpty());
    ASSERT_TRUE(QFile::remove(path));

    // A folder by that name.
    ASSERT_TRUE(QDir().mkpath(path));
    const auto folder = SettingsFileCheck::check(path);
    EXPECT_EQ(folder.verdict, Verdict::NotRegular);
    EXPECT_EQ(folder.asidePath, path + QStringLiteral(".bad"));
    EXPECT_TRUE(QFileInfo(folder.asidePath).isDir());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(SettingsFileCheck, AnUnreadableFileIsNeverWrittenOver)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    QTemporaryDir dir;
    const QString path = writeFileBytes(dir.filePath(QStringLiteral("config.ini")), "[Program]\nLeft=1\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    const auto r = SettingsFileCheck::check(path);
    EXPECT_EQ(r.verdict, Verdict::Unreadable);
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_EQ(r.asidePath, path + QStringLiteral(".bad"));
    EXPECT_TRUE(SettingsFileCheck::message(path, r).contains(r.reason));
    QFile::setPermissions(r.asidePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readFileBytes(r.asidePath), QByteArray("[Program]\nLeft=1\n"));
}
