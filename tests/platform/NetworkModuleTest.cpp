// Web requests go through the network module, loaded with the first of them: the program links
// no Qt Network, and a missing or foreign module is a request that fails with its reason.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <optional>

#include "platform/HttpRequests.h"
#include "platform/ProgramModules.h"
#include "platform/net/NetworkBackend.h"
#include "platform/net/NetworkModule.h"

TEST(NetworkModule, LoadsFromTheModuleFolderAndNamesWhyNot)
{
    const NetworkModule::Loaded built = NetworkModule::loadFrom(ProgramModules::folder());
    ASSERT_NE(built.backend, nullptr) << qPrintable(built.error);
    EXPECT_EQ(NetworkModule::backend(), built.backend);
    // The module answers; an address it cannot take is a failure with a reason, not a request.
    const HttpResult refused = HttpRequests::get(QStringLiteral("ftp://example.invalid/"), 1000);
    EXPECT_FALSE(refused.performed);
    EXPECT_FALSE(refused.errorText.isEmpty());
    // Asked for later, the same refusal comes later, never from inside the call.
    QObject context;
    std::optional<HttpResult> later;
    HttpRequests::getLater(QStringLiteral("ftp://example.invalid/"), 1000, &context, [&later](const HttpResult& r) { later = r; });
    EXPECT_FALSE(later.has_value());
    QCoreApplication::processEvents();
    ASSERT_TRUE(later.has_value());
    EXPECT_FALSE(later->performed);
    EXPECT_EQ(later->errorText, refused.errorText);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = NetworkModule::fileIn(dir.path());
    const NetworkModule::Loaded missing = NetworkModule::loadFrom(dir.path());
    EXPECT_EQ(missing.backend, nullptr);
    EXPECT_TRUE(missing.error.startsWith(QStringLiteral("A hálózati modul nem tölthető be"))) << qPrintable(missing.error);
    EXPECT_TRUE(missing.error.contains(QDir::toNativeSeparators(file))) << qPrintable(missing.error);
}
