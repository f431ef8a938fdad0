// The C interface of Hunspell does not give the affix file's extra word characters: they are
// read from the file as the library reads them.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TestFiles.h"
#include "platform/HunspellEngine.h"

TEST(HunspellEngine, WordCharactersAreReadAsTheLibraryReadsThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString words = writeFileBytes(dir.filePath(QStringLiteral("a.dic")), "1\nalma\n");
    struct Case
    {
        const char* affix;
        QString expected;
    };
    const Case cases[] = {
        {"SET UTF-8\nWORDCHARS 0123456789\xE2\x80\x99\n", QStringLiteral("0123456789\u2019")},
        // A byte order mark, a tab and CR LF line ends; the encoding may come later.
        {"\xEF\xBB\xBFWORDCHARS\t-.\r\nSET UTF-8\r\n", QStringLiteral("-.")},
        // In the file's own encoding; only the second field counts.
        {"SET ISO8859-2\nWORDCHARS \xF5x  y\n", QStringLiteral("\u0151x")},
        // Indented is not the keyword; the first of two wins.
        {"SET UTF-8\n WORDCHARS x\n", QString()},
        {"SET UTF-8\nWORDCHARS a\nWORDCHARS b\n", QStringLiteral("a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.affix);
        const QString affix = writeFileBytes(dir.filePath(QStringLiteral("a.aff")), c.affix);
        QString error;
        const auto engine = HunspellEngine::open(affix, words, &error);
        ASSERT_NE(engine, nullptr) << error.toStdString();
        EXPECT_EQ(engine->wordCharacters(), c.expected);
        EXPECT_TRUE(engine->spell(QStringLiteral("alma")));
        EXPECT_FALSE(engine->spell(QStringLiteral("almx")));
    }
}
