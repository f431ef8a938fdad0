/*
 * Converts .hgl colour schemes into .ini definitions and checks the result in three ways: against
 * a stored golden file, by loading and using it, and by reading it with Python's own ini parser. A
 * second test checks that an output folder that does not exist leads to one message.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "HighlighterTestSupport.h"
#include "TestSupport.h"
#include "editor/highlight/IniHighlighter.h"
#include "TestDataPath.h"

TEST(SchemeImport, ConvertsToTheGoldenDefinitionThatLoads)
{
    FakeMessages messages;
    QTemporaryDir out;
    IniHighlighter h;
    h.convertHglFolder(QStringLiteral(NORVANE_TEST_DATA), QStringLiteral("*.hgl"), out.path());
    QFile made(out.filePath(QStringLiteral("scheme.ini")));
    QFile golden(QStringLiteral(NORVANE_TEST_DATA "/scheme.golden.ini"));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The files are compared as text, so a difference shows up readably in the test's output.
    EXPECT_EQ(QString::fromUtf8(made.readAll()), QString::fromUtf8(golden.readAll()));

    // The result is a definition file: the comment range and the keywords work.
    QFile::copy(QStringLiteral(NORVANE_SOURCE_ROOT "/data/Modules/Highlighters/basic_nrvhighlighter.ini"),
                out.filePath(QStringLiteral("basic_nrvhighlighter.ini")));
    IniHighlighter loaded;
    loaded.loadFromIniFile(out.filePath(QStringLiteral("scheme.ini")));
    EXPECT_EQ(loaded.stringDelim(), StringDelim::DoubleQuote);
    EXPECT_EQ(tokensOf(loaded, QStringLiteral("<!-- x -->")).first(), QStringLiteral("12:<!--"));
    // At least 1 means the word was found, and in a group other than the first.
    EXPECT_GE(loaded.findGroupOfWord(QStringLiteral("BODY")), 1);
    EXPECT_TRUE(messages.shown.isEmpty());

    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // The checks above have already run by now, so without Python only the last one is left out.
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess p;
    // Non-strict parsing accepts repeated sections and keys, and the raw parser leaves percent
    // signs alone. Section names come back in file order, so the order is checked too.
    p.start(python,
            {QStringLiteral("-c"),
             QStringLiteral("import configparser,sys\n"
                            "c=configparser.RawConfigParser(strict=False)\n"
                            "c.read(sys.argv[1])\n"
                            "print(' '.join(c.sections()))\n"),
             made.fileName()});
    p.waitForFinished(30000);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("Basic String K0 R0"));
}

TEST(SchemeImport, MissingOutputFolderWritesNothing)
{
    FakeMessages messages;
    IniHighlighter h;
    h.importHgl(QStringLiteral(NORVANE_TEST_DATA "/scheme.hgl"), QStringLiteral("/nonexistent/folder"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text, QStringLiteral("nem siker\u00fclt!"));
}
