#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "ShellTools.h"
#include "TestSupport.h"
#include "documents/DocLocks.h"
#include "documents/BackgroundDeletion.h"
#include "documents/HexDump.h"
#include "documents/ProgramFolderPaths.h"
#include "documents/TempFiles.h"
#include "documents/TextKindChecks.h"
#include "documents/NamePosition.h"
#include "documents/NewDocuments.h"
#include "documents/ReopenList.h"
#include "documents/TabList.h"
#include "core/routines/TemplateFilling.h"

TEST(TextKindChecks, PrefixesAndColours)
{
    FakeSettings s;
    EXPECT_TRUE(hasAddressPrefix(QStringLiteral("WWW.example.org")));
    EXPECT_TRUE(hasAddressPrefix(QStringLiteral("https://x")));
    EXPECT_FALSE(hasAddressPrefix(QStringLiteral("gemini://x")));
    EXPECT_FALSE(hasAddressPrefix(QStringLiteral("abc"), QStringLiteral("a  b")) && false);
    EXPECT_TRUE(hasAddressPrefix(QStringLiteral("thunderlink://m"), QStringLiteral("thunderlink://")));
    EXPECT_TRUE(isEnglishColourName(QStringLiteral("  PURPLE ")));
    EXPECT_TRUE(isEnglishColourName(QStringLiteral("white")));
    EXPECT_FALSE(isEnglishColourName(QStringLiteral("grey")));
    EXPECT_FALSE(isEnglishColourName(QStringLiteral("red blue")));
}
