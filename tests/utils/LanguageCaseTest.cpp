#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>

#include "utils/LanguageCase.h"

TEST(LanguageCase, FoldsUnlessTheLanguageIsCaseSensitive)
{
    EXPECT_EQ(LangCaseFold(QString::fromUtf8("ÁbC"), false), QString::fromUtf8("ábc"));
    EXPECT_EQ(LangCaseSensitive(1, 1, false), 0);
    EXPECT_EQ(LangCaseSensitive(1, 0, false), 1);
    EXPECT_EQ(LangCaseFold(QString::fromUtf8("ÁbC"), true), QString::fromUtf8("ÁbC"));
    EXPECT_EQ(LangCaseSensitive(0, 1, true), 1);
}
