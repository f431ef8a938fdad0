#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>

#include "utils/ColorNames.h"

TEST(ColorNames, SumsOfTheFirstThreeLetters)
{
    EXPECT_EQ(ColorFromName(QString()), 0);
    EXPECT_EQ(ColorFromName(QStringLiteral("a")), 97 * 197);
    EXPECT_EQ(ColorFromName(QStringLiteral("ab c")), 97 * 197 + 98 * 198);
    EXPECT_EQ(ColorFromName(QStringLiteral("abcdef")), ColorFromName(QStringLiteral("abc")));
}
