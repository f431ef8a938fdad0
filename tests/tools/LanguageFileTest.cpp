/*
 * These tests pin down how rows of interface texts become the lines of a language file and how
 * those lines become texts and rows again. Composing, validating and parsing work on plain string
 * lists, so they are tested without a disk; writing and reading add the byte encoding and go
 * through a temporary folder. A list counts as valid when the main section and the three sections
 * added by the shared helper are all there.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TestFiles.h"
#include "tools/translation/LanguageFile.h"

namespace {
// Takes the list by value, so the caller's lines stay as they were. The last name is in capitals
// on purpose of matching: section names are compared without regard to case.
QStringList withRequiredSections(QStringList lines)
{
    lines << "[frmTextOperations]"
          << "[frmImageConvert]"
          << "[FRMSEARCHTHREAD]";
    return lines;
}
} // namespace

TEST(langfile, LineBreaksAndEqualsSignsSurviveTheRoundTrip)
{
    // Empty fields give no line, so lst_a yields its Text alone. A line break inside a value is
    // stored as #13, and the sections without rows are still written, as bare headings.
    const QVector<LanguageRow> rows = {{"frmMain", "mi_test", "Pre=view", "First\r\nSecond\r\nThird", ""},
                                       {"frmMain", "lst_a", "", "", "one\r\ntwo"},
                                       {"frmKeres", "btn_x", "Go.now", "", ""}};
    const QStringList lines = LanguageFile::compose(rows);
    EXPECT_EQ(lines,
              QStringList({"[frmMain]", "mi_test.Caption=Pre=view", "mi_test.Hint=First#13Second#13Third", "lst_a.Text=one#13two",
                           "[frmKeres]", "btn_x.Caption=Go.now", "[frmTextOperations]", "[frmImageConvert]", "[frmSearchThread]"}));
    EXPECT_TRUE(LanguageFile::isValid(lines));
    // The two extra lines must add nothing: Font is not among the properties read, and the other
    // line has no equals sign. That leaves two texts of mi_test, one of lst_a and one of btn_x.
    // Only the first equals sign splits a line, so "Pre=view" stays whole.
    const QVector<LanguageText> texts = LanguageFile::parse(lines + QStringList{"mi_test.Font=Arial", "no property line"});
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts.at(0).component, QStringLiteral("mi_test"));
    EXPECT_EQ(texts.at(0).value, QStringLiteral("Pre=view"));
    EXPECT_EQ(texts.at(1).value, QStringLiteral("First\r\nSecond\r\nThird"));
    EXPECT_EQ(texts.at(3).window, QStringLiteral("frmKeres"));
    EXPECT_EQ(texts.at(3).value, QStringLiteral("Go.now"));
}

TEST(langfile, AFileLackingARequiredSectionIsInvalid)
{
    EXPECT_TRUE(LanguageFile::isValid(withRequiredSections({"[frmmain]"})));
    QStringList lines = withRequiredSections({"[frmMain]", "mi_test.Caption=x"});
    // The removal compares exactly, so the name must be spelled as the helper spells it.
    lines.removeAll("[FRMSEARCHTHREAD]");
    EXPECT_FALSE(LanguageFile::isValid(lines));
    // Case may differ, but a blank before the bracket keeps the line from counting as the heading.
    EXPECT_FALSE(LanguageFile::isValid(withRequiredSections({" [frmMain]"})));
}

TEST(langfile, WrittenAsUtf8WithItsMarkAndReadBackWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ru.lng");
    const QStringList lines = withRequiredSections({"[frmMain]", "mi_test.Caption=Előnézet Жук"});
    ASSERT_TRUE(LanguageFile::write(path, lines));
    const QByteArray bytes = readFileBytes(path);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    QStringList back;
    ASSERT_TRUE(LanguageFile::read(path, &back));
    EXPECT_EQ(back, lines);
    // A UTF-16 file reads as well.
    const QString wide =
        writeFileBytes(dir.filePath("w.lng"), QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(u"[frmMain]\r\nő"), 24));
    // The literal has 12 UTF-16 units, hence 24 bytes, in the byte order of the machine; the FF FE
    // mark fits a little-endian one. The list still holds the earlier lines, so a match also shows
    // that reading replaces its content.
    ASSERT_TRUE(LanguageFile::read(wide, &back));
    EXPECT_EQ(back, QStringList({"[frmMain]", "ő"}));
    EXPECT_FALSE(LanguageFile::read(dir.filePath("missing.lng"), &back));
}
