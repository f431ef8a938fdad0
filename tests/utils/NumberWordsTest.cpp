/*
 * Checks the Hungarian words for 32-bit numbers and the short texts for sizes, each from a table.
 * The size test needs the Hungarian decimal comma, so it changes the default locale and restores
 * it as its last step; a failed EXPECT does not leave the test early, so that step is still
 * reached.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QLocale>

#include "utils/NumberWords.h"

TEST(NumberWords, HungarianWords)
{
    struct Case
    {
        qint32 n;
        const char* words;
    };
    // Up to 2000 the words run together; above it, groups of three digits are joined by hyphens,
    // and groups of zeros are left out. The lowest value is written as a subtraction because
    // 2147483648 does not fit an int.
    const Case cases[] = {
        {0, "Nulla"},
        {5, "Öt"},
        {2, "Kettő"},
        {12, "Tizenkettő"},
        {20, "Húsz"},
        {25, "Huszonöt"},
        {100, "Egyszáz"},
        {111, "Egyszáztizenegy"},
        {200, "Kétszáz"},
        {1001, "Egyezeregy"},
        {1999, "Egyezerkilencszázkilencvenkilenc"},
        {2000, "Kétezer"},
        {2001, "Kétezer-egy"},
        {2002, "Kétezer-kettő"},
        {12000, "Tizenkétezer"},
        {1000000, "Egymillió"},
        {1000001, "Egymillió-egy"},
        {1500000, "Egymillió-ötszázezer"},
        {2000000, "Kétmillió"},
        {-5, "Mínusz öt"},
        {2147483647, "Kétmilliárd-egyszáznegyvenhétmillió-négyszáznyolcvanháromezer-hatszáznegyvenhét"},
        {-2147483647 - 1, "Mínusz kétmilliárd-egyszáznegyvenhétmillió-négyszáznyolcvanháromezer-hatszáznegyvennyolc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberToWords(c.n), QString::fromUtf8(c.words)) << c.n;
}

TEST(NumberWords, SizeTexts)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    struct Case
    {
        // With 1 the size counts kilobytes, with 0 bytes: 5 gives "5 KB" here.
        int kb;
        qint64 size;
        const char* text;
    };
    // 1234567 / 1048576 = 1.177, written as "1,18 MB".
    const Case cases[] = {
        {0, 0, "0"},
        {0, 512, "512 b"},
        {0, 1024, "1024 b"}, // a limit belongs to the lower unit
        {0, 1536, "1,5 KB"},
        {0, 1048576, "1024 KB"},
        {0, 1048580, "1 MB"},
        {1, 5, "5 KB"},
        {0, 1234567, "1,18 MB"},
        {0, 5368709120LL, "5 GB"},
        {1, -3, "0 b"},
        {0, 1000000000000LL, "931,32 GB"}, // no thousands separator
    };
    for (const Case& c : cases)
        EXPECT_EQ(sizeToText(c.kb, c.size), QString::fromUtf8(c.text)) << c.size;
    QLocale::setDefault(saved);
}
