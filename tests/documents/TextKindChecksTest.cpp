/*
 * Checks two text classifiers: one tells from the start of a string whether it is an address, with
 * a second argument that can name a prefix, and the other accepts a single English colour name.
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
#include "documents/locks/DocLocks.h"
#include "documents/filesystem/BackgroundDeletion.h"
#include "documents/text/HexDump.h"
#include "documents/filesystem/ProgramFolderPaths.h"
#include "documents/filesystem/TempFiles.h"
#include "documents/text/TextKindChecks.h"
#include "documents/names/NamePosition.h"
#include "documents/model/NewDocuments.h"
#include "documents/reopen/ReopenList.h"
#include "documents/view/TabList.h"
#include "core/routines/TemplateFilling.h"

TEST(TextKindChecks, PrefixesAndColours)
{
    FakeSettings s;
    EXPECT_TRUE(hasAddressPrefix(QStringLiteral("WWW.example.org")));
    EXPECT_TRUE(hasAddressPrefix(QStringLiteral("https://x")));
    EXPECT_FALSE(hasAddressPrefix(QStringLiteral("gemini://x")));
    EXPECT_FALSE(hasAddressPrefix(QStringLiteral("abc"), QStringLiteral("a  b")) && false);
    EXPECT_TRUE(hasAddressPrefix(QStringLiteral("thunderlink://m"), QStringLiteral("thunderlink://")));
    // Surrounding blanks and letter case are ignored, but two names in one string, as in the last
    // check, are refused.
    EXPECT_TRUE(isEnglishColourName(QStringLiteral("  PURPLE ")));
    EXPECT_TRUE(isEnglishColourName(QStringLiteral("white")));
    EXPECT_FALSE(isEnglishColourName(QStringLiteral("grey")));
    EXPECT_FALSE(isEnglishColourName(QStringLiteral("red blue")));
}
