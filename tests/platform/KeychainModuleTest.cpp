// Secrets go through the keychain module, loaded with the first of them: the program links no
// QtKeychain, and a missing module says so by its file.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/ProgramModules.h"
#include "platform/keychain/KeychainModule.h"

TEST(KeychainModule, LoadsFromTheModuleFolderAndNamesWhyNot)
{
    const KeychainModule::Loaded built = KeychainModule::loadFrom(ProgramModules::folder());
    ASSERT_NE(built.backend, nullptr) << qPrintable(built.error);
    EXPECT_EQ(KeychainModule::backend(), built.backend);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const KeychainModule::Loaded missing = KeychainModule::loadFrom(dir.path());
    EXPECT_EQ(missing.backend, nullptr);
    EXPECT_TRUE(missing.error.startsWith(QStringLiteral("A jelszótároló modulja nem tölthető be"))) << qPrintable(missing.error);
    EXPECT_TRUE(missing.error.contains(QDir::toNativeSeparators(KeychainModule::fileIn(dir.path())))) << qPrintable(missing.error);
}
