/*
 * Checks the number made from a name's first three characters.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>

#include "utils/ColorNames.h"

TEST(ColorNames, SumsOfTheFirstThreeLetters)
{
    EXPECT_EQ(colorFromName(QString()), 0);
    EXPECT_EQ(colorFromName(QStringLiteral("a")), 97 * 197);
    // The blank fills the third place and adds nothing; c comes fourth.
    EXPECT_EQ(colorFromName(QStringLiteral("ab c")), 97 * 197 + 98 * 198);
    EXPECT_EQ(colorFromName(QStringLiteral("abcdef")), colorFromName(QStringLiteral("abc")));
}
