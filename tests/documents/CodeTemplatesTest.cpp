/*
 * Checks how the code template sets are loaded, looked up and saved, and how the document history
 * list is parsed. The fixture points two settings at files in a temporary program folder, and the
 * tests drive loadOrSave with 0 to load and 1 to save, then compare the lists in memory with the
 * bytes on disk. A template set is a flat list of lines in which a "[number - title]" line starts
 * an entry and the lines up to the next such line are its body.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "TestSupport.h"
#include "core/settings/CodeTemplates.h"
#include "documents/history/DocumentHistory.h"
#include "utils/IniFile.h"

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // Opening a file for writing does not create its folder, so the parent path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT returns from this helper only; the calling test runs on without the file, so
    // its later checks fail too.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

struct TemplatesFixture : ::testing::Test
{
    TempProgramFolder folder;
    FakeSettings settings;
    QString cdeFile, parFile;
    // Only the paths are set and neither file is written, so a test that needs a user's file has
    // to create it before loading.
    void SetUp() override
    {
        cdeFile = folder.file(QStringLiteral("Patterns/default.src"));
        parFile = folder.file(QStringLiteral("Patterns/default_parvalues.src"));
        settings.values[Setting::ProgramActualSourcePatternFile] = cdeFile;
        settings.values[Setting::ProgramActualSourcePatternFileValues] = parFile;
    }
};
} // namespace

TEST(CodeTemplates, TheBuiltinSetsHaveTheirEntries)
{
    const QStringList templates = CodeTemplates::builtinTemplates();
    EXPECT_EQ(templates.size(), 182);
    const QRegularExpression header(QStringLiteral("^\\[(\\d+) - .*\\]$"));
    QList<int> numbers;
    for (const QString& l : templates)
        if (auto m = header.match(l); m.hasMatch())
            numbers.append(m.captured(1).toInt());
    // ASSERT rather than EXPECT, because the loop below indexes up to numbers[76].
    ASSERT_EQ(numbers.size(), 77);
    for (int i = 0; i < 77; ++i)
        EXPECT_EQ(numbers[i], i + 1);
    EXPECT_EQ(CodeTemplates::entryBody(templates, 1), QStringLiteral("<p|'align'|></p>"));
    EXPECT_EQ(CodeTemplates::entryBody(templates, 11),
              QStringLiteral("<marquee|'direction'|'behavior'|'scrolldelay'|'scrollamount'|width|height|></marquee>"));
    EXPECT_EQ(CodeTemplates::entryBody(templates, 35), QStringLiteral("<!--"));
    // A body of several lines comes back joined with CR LF, with none after the last line.
    EXPECT_EQ(CodeTemplates::entryBody(templates, 42),
              QStringLiteral("<html>\r\n<head><title></title></head>\r\n<body>\r\n</body>\r\n</html>"));
    EXPECT_EQ(CodeTemplates::entryBody(templates, 74), QStringLiteral("|align|valign|bgcolor|background|width|height|"));
    EXPECT_TRUE(templates.contains(QStringLiteral("[63 - Line|28]")));
    EXPECT_TRUE(CodeTemplates::entryBody(templates, 76).contains(QStringLiteral("$ImageMap_AREAS$")));

    const QStringList par = CodeTemplates::builtinParameterValues();
    EXPECT_EQ(par.size(), 20);
    EXPECT_EQ(CodeTemplates::entryBody(par, 4), QStringLiteral("1|2|3|4|5|6|7|-1|-2|-3|-4|-5|-6|-7|+1|+2|+3|+4|+5|+6|+7"));
    // 27 pieces mean 26 separators; an empty piece would count as well.
    EXPECT_EQ(CodeTemplates::entryBody(par, 3).split(QLatin1Char('|')).size(), 27);
}

TEST_F(TemplatesFixture, MissingFilesGiveTheBuiltinSetsAndASaveCreatesThem)
{
    CodeTemplates t;
    EXPECT_TRUE(t.loadOrSave(0, settings).isEmpty());
    EXPECT_EQ(t.templates, CodeTemplates::builtinTemplates());
    EXPECT_EQ(t.parameterValues, CodeTemplates::builtinParameterValues());
    EXPECT_TRUE(t.loadOrSave(1, settings).isEmpty());
    const QByteArray bytes = readFileBytes(cdeFile);
    // FF FE is the byte order mark of little-endian UTF-16.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString text = IniFile::decode(bytes);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[1 - Paragraph with horizontal align]\r\n<p|")));
    EXPECT_FALSE(text.endsWith(QStringLiteral("\n")));
    EXPECT_TRUE(QFile::exists(parFile));
}

TEST_F(TemplatesFixture, AUsersShortFileIsKeptAndEmptyBodyLinesSurvive)
{
    // UTF-8 without a mark, fewer lines than the built-in set, an empty line inside a body.
    writeBytes(cdeFile, QStringLiteral("[1 - Mine]\n<p>\n\n</p>\n[2 - Second |1]\nő\n").toUtf8());
    CodeTemplates t;
    t.loadOrSave(0, settings);
    // The file's last line feed ends the sixth line and adds no empty seventh, while the empty
    // line inside the first body stays an element of its own.
    EXPECT_EQ(t.templates, (QStringList{"[1 - Mine]", "<p>", "", "</p>", "[2 - Second |1]", "ő"}));
    EXPECT_EQ(t.templateBody(1), QStringLiteral("<p>\r\n\r\n</p>"));
    t.loadOrSave(1, settings);
    // Saving turns the LF line ends into CR LF and drops the final one.
    EXPECT_EQ(IniFile::decode(readFileBytes(cdeFile)), QStringLiteral("[1 - Mine]\r\n<p>\r\n\r\n</p>\r\n[2 - Second |1]\r\nő"));
}

TEST_F(TemplatesFixture, AFileThatCannotBeReadIsNeverOverwritten)
{
    // The length is given because the first byte is zero: measured as a C string, the array would
    // be empty. Two control bytes and 20 characters make 22.
    const QByteArray garbage("\x00\x01 not a template file", 22);
    writeBytes(cdeFile, garbage);
    CodeTemplates t;
    t.loadOrSave(0, settings);
    EXPECT_EQ(t.templates, CodeTemplates::builtinTemplates());
    // The object now holds the built-in set after the failed load; saving it must leave the 22
    // bytes on disk as they were.
    t.loadOrSave(1, settings);
    EXPECT_EQ(readFileBytes(cdeFile), garbage);
    EXPECT_TRUE(t.templatesFileKept());
    // Once the user removed it, the templates are written again.
    QFile::remove(cdeFile);
    t.loadOrSave(1, settings);
    EXPECT_TRUE(readFileBytes(cdeFile).startsWith("\xFF\xFE"));
}

// The failure's text was Latin-1 over UTF-8 bytes: "ForrÃ¡ssablon".
TEST_F(TemplatesFixture, SaveFailureNamesTheTemplatesGarbled)
{
    QDir().mkpath(cdeFile); // a folder where the file goes: the write fails
    CodeTemplates t;
    const QString errors = t.loadOrSave(1, settings);
    EXPECT_TRUE(errors.contains(QStringLiteral("(Forrássablon)"))) << errors.toStdString();
}

TEST(DocumentHistory, ALineWithOnlyTheFileNameFillsColumnZero)
{
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("Data/history.lst"));
    writeBytes(file, IniFile::encodeUtf16(QStringLiteral("/only.html\r\n/b.html|hl.ini|3\r\n")));
    QStringList seen;
    const auto rows = DocumentHistory::loadHistory(file, nullptr, [&](const QString& h) { seen.append(h); });
    // The closing CR LF gives no third row.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], QStringLiteral("/only.html"));
    // The line stores no such field, so "1" is the default, and the row is still filled up to 17
    // columns.
    EXPECT_EQ(rows[0][6], QStringLiteral("1"));
    EXPECT_EQ(rows[0].size(), 17);
    EXPECT_EQ(rows[1][3], QStringLiteral("3")); // the third stored field is column 3
    // The callback gets the second stored field of each row in file order, and an empty string
    // where the line has none.
    EXPECT_EQ(seen, (QStringList{"", "hl.ini"}));
    // Starts as true so that the false below can only come from the call.
    bool exists = true;
    EXPECT_TRUE(DocumentHistory::loadHistory(folder.file(QStringLiteral("none.lst")), &exists).isEmpty());
    EXPECT_FALSE(exists);
}
