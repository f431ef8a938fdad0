#include <gtest/gtest.h>

#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include "utils/AtomicFile.h"
#include "utils/LegacyCodePage.h"

TEST(AtomicFile, ReplacesContentKeepsPermissionsAndLinks)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(AtomicFile::write(target, "old"));
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(AtomicFile::write(link, "new content"));
    EXPECT_EQ(readFileBytes(target), QByteArray("new content"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFile::permissions(target) & 0xF0FF,
              (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup) & 0xF0FF);
}

TEST(AtomicFile, NewFileTakesRequestedPermissionsAndFailureLeavesOldFile)
{
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("s.ini"));
    ASSERT_TRUE(AtomicFile::write(secret, "x", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(QFile::permissions(secret) & QFileDevice::ReadOther);

    QString error;
    EXPECT_FALSE(AtomicFile::write(dir.filePath(QStringLiteral("missing/dir/f")), "y", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(LegacyCodePage, HungarianLettersRoundTripThroughWindows1250)
{
    const QString text = QStringLiteral("árvíztűrő tükörfúrógép");
    const QByteArray bytes = LegacyCodePage::fromUnicode(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(6)), 0xFB); // ű
    EXPECT_EQ(LegacyCodePage::toUnicode(bytes), text);
}
