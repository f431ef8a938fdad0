// What a start does with the file where the settings should be.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "TestFiles.h"
#include "Unprivileged.h"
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
    // A usable file stays in place, so there is no other path and nothing to tell the user.
    EXPECT_TRUE(usable.asidePath.isEmpty());
    EXPECT_TRUE(SettingsFileCheck::message(path, usable).isEmpty());
    ASSERT_TRUE(QFile::remove(path));

    // A folder by that name.
    ASSERT_TRUE(QDir().mkpath(path));
    // The check itself does the moving: afterwards the folder carries the .bad name and the path
    // is free for a new file.
    const auto folder = SettingsFileCheck::check(path);
    EXPECT_EQ(folder.verdict, Verdict::NotRegular);
    EXPECT_EQ(folder.asidePath, path + QStringLiteral(".bad"));
    EXPECT_TRUE(QFileInfo(folder.asidePath).isDir());
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A valid settings file of 292 MB froze the start for 54 s and was written back at close.
TEST(SettingsFileCheck, HugeSettingsFileFreezesTheStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    QString text = QStringLiteral("[Program]\r\n");
    // A QString counts 16-bit units, two bytes each in the file, so the loop ends once the encoded
    // text is over the limit. The growing text size also serves as a number that makes each key
    // different.
    while (text.size() * 2 <= SettingsFileCheck::kMaxBytes)
        text += QStringLiteral("Key%1=a value of a setting\r\n").arg(text.size());
    const QByteArray huge = IniFile::encodeUtf16(text);
    writeFileBytes(path, huge);
    const auto found = SettingsFileCheck::check(path);
    EXPECT_EQ(found.verdict, Verdict::TooLarge);
    EXPECT_EQ(found.asidePath, path + QStringLiteral(".bad"));
    // The file is moved whole, so no setting in it is lost.
    EXPECT_EQ(readFileBytes(found.asidePath), huge);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(SettingsFileCheck::message(path, found).contains(found.asidePath));

    // Kilobytes, as a settings file is, are read.
    writeFileBytes(path, IniFile::encodeUtf16(text.left(20000)));
    // The .bad file of the first check is still there and does not affect this one.
    EXPECT_EQ(SettingsFileCheck::check(path).verdict, Verdict::Usable);
}

TEST(SettingsFileCheck, AnUnreadableFileIsNeverWrittenOver)
{
    // A privileged user can read a file whatever its permissions, so the verdict checked below
    // could not come about.
    if (!unprivileged::runHere())
        return;
    QTemporaryDir dir;
    const QString path = writeFileBytes(dir.filePath(QStringLiteral("config.ini")), "[Program]\nLeft=1\n");
    // Takes away all rights to the file. Renaming it needs rights on the folder only, so it can
    // still be moved aside.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    const auto r = SettingsFileCheck::check(path);
    EXPECT_EQ(r.verdict, Verdict::Unreadable);
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_EQ(r.asidePath, path + QStringLiteral(".bad"));
    EXPECT_TRUE(SettingsFileCheck::message(path, r).contains(r.reason));
    // Gives the rights back so that the content can be compared with what was written.
    QFile::setPermissions(r.asidePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readFileBytes(r.asidePath), QByteArray("[Program]\nLeft=1\n"));
}
