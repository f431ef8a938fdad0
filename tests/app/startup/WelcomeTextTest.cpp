/*
 * Checks that welcomeText fills the %s marks in order and drops the passage naming a given window,
 * first on the program's own texts and then on short made-up ones.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "app/startup/WelcomeText.h"
#include "core/TextTables.h"

// The first start's welcome promised a "Kezdeti beállítások" window that does not exist.
TEST(welcomeText, WelcomeNamedAFirstRunWindowThatDoesNotExist)
{
    const QString welcome =
        welcomeText(nrv::texts().general(41), nrv::texts().general(311),
                    {QStringLiteral("\n\n"), QStringLiteral("\n\n"), QStringLiteral("\n\n"), QStringLiteral("\n"), QStringLiteral("\n\n")});
    ASSERT_FALSE(nrv::texts().general(311).isEmpty());
    EXPECT_FALSE(welcome.contains(nrv::texts().general(311)));
    EXPECT_FALSE(welcome.contains(QStringLiteral("%s")));
    EXPECT_TRUE(welcome.startsWith(QStringLiteral("Üdvözlünk!\n\nA programbeállításokat")));
    EXPECT_TRUE(welcome.endsWith(QStringLiteral("kikapcsolható.\n\nJó munkát kívánunk!")));

    EXPECT_EQ(welcomeText(QStringLiteral("a%sb%sc"), QString(), {QStringLiteral("1"), QStringLiteral("2")}), QStringLiteral("a1b2c"));
    // Filling the marks would give "a1b X2c"; the passage with X goes together with the filler
    // that ends it, "b X2", and leaves "a1c".
    EXPECT_EQ(welcomeText(QStringLiteral("a%sb X%sc"), QStringLiteral("X"), {QStringLiteral("1"), QStringLiteral("2")}),
              QStringLiteral("a1c"));
}
