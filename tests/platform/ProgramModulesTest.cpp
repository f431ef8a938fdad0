// A module is opened through its one entry: a missing file, a file that is no library, a library
// without the entry and a module built for another version each fail with a reason.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "platform/ProgramModules.h"
#include "platform/net/NetworkBackend.h"
#include "platform/net/NetworkModule.h"

TEST(ProgramModules, OpensAModuleThroughItsEntryOrSaysWhyNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.so"));
    const QString garbage = writeFileBytes(dir.filePath(QStringLiteral("garbage.so")), garbageBytes(4096));
    const QString foreign = dir.filePath(QStringLiteral("foreign.so"));
    const bool haveForeign = QFile::copy(QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"), foreign);
    const QString module = NetworkModule::fileIn(ProgramModules::folder());
    const int version = network::kInterfaceVersion;
    struct Case
    {
        const char* what;
        QString file;
        int version;
        bool loads;
        bool triesToLoad;
        QString error; // empty: any reason will do
    };
    const Case cases[] = {
        {"missing", missing, version, false, false, QDir::toNativeSeparators(missing) + QStringLiteral(": nincs ilyen fájl")},
        {"not a library", garbage, version, false, true, {}},
        {"without the entry", haveForeign ? foreign : garbage, version, false, true, {}},
        {"another version", module, version + 1, false, true,
         QDir::toNativeSeparators(module) + QStringLiteral(": más programváltozathoz készült")},
        {"the module", module, version, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool triedToLoad = false;
        const auto opened = ProgramModules::open<network::Backend>(c.file, NORVANE_NETWORK_ENTRY, c.version, [&] { triedToLoad = true; });
        EXPECT_EQ(triedToLoad, c.triesToLoad);
        EXPECT_EQ(opened.backend != nullptr, c.loads);
        EXPECT_EQ(opened.error.isEmpty(), c.loads) << qPrintable(opened.error);
        if (!c.error.isEmpty()) {
            EXPECT_EQ(opened.error, c.error);
        }
    }
}

// The modules sit beside the program in a build folder and in <prefix>/lib/norvane once installed.
TEST(ProgramModules, ModulesAreFoundBesideTheProgramOrInTheInstalledLibraryFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.filePath(QStringLiteral("prefix/bin"));
    const QString lib = dir.filePath(QStringLiteral("prefix/lib/norvane"));
    QDir().mkpath(bin);
    EXPECT_EQ(ProgramModules::folderBeside(bin), bin);
    QDir().mkpath(lib);
    EXPECT_EQ(ProgramModules::folderBeside(bin), lib);
    writeFileBytes(bin + QStringLiteral("/libnorvane_webengine.so"), QByteArray("x"));
    EXPECT_EQ(ProgramModules::folderBeside(bin), bin);
}
