// The web look-up address of a help phrase.
#include <gtest/gtest.h>

#include "core/messages/HelpSearchAddress.h"

using namespace frame;

TEST(HelpSearchAddress, HelpPhraseAddresses)
{
    // Stands in for the text table: numbers 39 to 41 give address patterns, and any other number
    // gives an empty one.
    auto rows = [](int n) {
        switch (n) {
        case 39:
            return QStringLiteral("https://search.example/?q=%s");
        case 40:
            return QStringLiteral("https://%sphp.example/%s?lang=%s");
        case 41:
            return QStringLiteral("https://wiki.example/%s");
        default:
            return QString();
        }
    };
    // An empty phrase gives no address, even though a pattern exists.
    EXPECT_TRUE(helpSearchAddress(1, QString(), QStringLiteral("hu"), rows).isEmpty());
    // The three places take the language with a dot, the phrase, and the language again. For "en"
    // the first place stays empty, but the last is still filled.
    EXPECT_EQ(helpSearchAddress(2, QStringLiteral("strlen"), QStringLiteral("hu"), rows),
              QStringLiteral("https://hu.php.example/strlen?lang=hu"));
    EXPECT_EQ(helpSearchAddress(2, QStringLiteral("strlen"), QStringLiteral("en"), rows),
              QStringLiteral("https://php.example/strlen?lang=en"));
    // The phrase cannot add parameters or change the address.
    EXPECT_EQ(helpSearchAddress(1, QStringLiteral("a&b=c d"), QStringLiteral("hu"), rows),
              QStringLiteral("https://search.example/?q=a%26b%3Dc%20d"));
    // With no pattern behind the number the result is empty.
    EXPECT_TRUE(helpSearchAddress(6, QStringLiteral("x"), QStringLiteral("hu"), rows).isEmpty());
}
