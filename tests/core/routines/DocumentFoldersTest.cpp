/*
 * Checks which folder a document's relative paths start from: its own when it is saved, the
 * program's data folder when it is new or its folder is gone. TempProgramFolder is set up first so
 * that the data folder belongs to the test.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/routines/DocumentFolders.h"

TEST(DocumentFolders, SavedDocumentFolderElseDataFolder)
{
    TempProgramFolder program;
    FakeMessages messages;
    const QString data = ProgramFolders::dataDir();
    EXPECT_EQ(documentBaseFolder(QString(), true), data + QLatin1Char('/'));
    EXPECT_EQ(documentBaseFolder(QString(), false), data);

    QTemporaryDir site;
    const QString page = site.filePath(QStringLiteral("index.html"));
    EXPECT_EQ(documentBaseFolder(page), site.path() + QLatin1Char('/'));
    const QString remote = QStringLiteral("joe@host:/var/www/index.html");
    // The third argument asks for the closing slash. The fourth chooses the local folder over the
    // remote one, which is cut after its last slash.
    EXPECT_EQ(documentFolderOrRemote(page, remote, true, false), QStringLiteral("joe@host:/var/www/"));
    EXPECT_EQ(documentFolderOrRemote(page, remote, true, true), site.path() + QLatin1Char('/'));
    EXPECT_EQ(documentFolderOrRemote(QString(), remote, false, false), data); // a new document has no folder
    EXPECT_TRUE(messages.shown.isEmpty());

    // A saved document whose folder is gone says so and takes the data folder.
    EXPECT_EQ(documentBaseFolder(QStringLiteral("/nonexistent/dir/a.html")), data + QLatin1Char('/'));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, nrv::texts().message(71));
}
