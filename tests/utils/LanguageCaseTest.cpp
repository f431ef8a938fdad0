/*
 * Checks that text is folded to small letters, accented ones included, unless the language is
 * case-sensitive, when it comes back unchanged.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>

#include "utils/LanguageCase.h"

TEST(LanguageCase, FoldsUnlessTheLanguageIsCaseSensitive)
{
    EXPECT_EQ(foldLanguageCase(QString::fromUtf8("ÁbC"), false), QString::fromUtf8("ábc"));
    EXPECT_EQ(languageCaseSensitivity(1, 1, false), 0);
    EXPECT_EQ(languageCaseSensitivity(1, 0, false), 1);
    EXPECT_EQ(foldLanguageCase(QString::fromUtf8("ÁbC"), true), QString::fromUtf8("ÁbC"));
    EXPECT_EQ(languageCaseSensitivity(0, 1, true), 1);
}
