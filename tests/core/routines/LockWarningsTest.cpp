/*
 * Checks the text that warns of a document's lock file. The warning is empty while no lock file
 * exists or when the lock holds this computer's and user's mark with this program's path; a
 * foreign lock gives a text that names the document and quotes the lock. The steps share one
 * settings object and one lock file, rewritten between calls, so their order matters.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/routines/LockWarnings.h"
#include "utils/FileRoutines.h"

TEST(LockWarnings, OwnLockIsSilentOthersWarn)
{
    FakeSettings settings;
    // The "|" stands for the document's file name: report.odt gives .~lock.report.odt#, the path
    // built below.
    settings.values[Setting::ProgramLockFile] = QStringLiteral(".~lock.|#");
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("report.odt"));
    const QString lock = dir.filePath(QStringLiteral(".~lock.report.odt#"));
    EXPECT_EQ(lockFileWarning(QString(), QStringLiteral("report.odt"), doc), QString()); // no lock file

    const QString mark = computerNameText() + QLatin1Char('/') + userNameText();
    writeFileBytes(lock, (mark + QStringLiteral(",file:///") + QCoreApplication::applicationFilePath()).toUtf8());
    EXPECT_EQ(lockFileWarning(QString(), QStringLiteral("report.odt"), doc), QString());

    // Neither the mark nor the program path matches here, and the content must come back unchanged
    // at the end of the warning.
    const QString foreign = QStringLiteral("host/someone-else,,/usr/lib/office/soffice;");
    writeFileBytes(lock, foreign.toUtf8());
    const QString warning = lockFileWarning(QString(), QStringLiteral("report.odt"), doc);
    EXPECT_EQ(warning,
              QString(nrv::texts().message(140)).replace(QLatin1String("%s"), QLatin1String("report.odt")) + QStringLiteral("\n\n")
                  + QString(nrv::texts().general(234)).replace(QLatin1String("%s"), QLatin1String("report.odt")) + QLatin1Char('\n')
                  + foreign);
    // A lock file named directly, without its document.
    EXPECT_TRUE(lockFileWarning(lock, QString(), QString()).endsWith(foreign));

    settings.values[Setting::ProgramLockFile] = QString(); // the lock name is then the folder alone: no file
    EXPECT_EQ(lockFileWarning(QString(), QStringLiteral("report.odt"), doc), QString());
}
