/*
 * Feeds short INI texts through the settings declaration and the startup checks, then compares the
 * text left in the grid with the value a start should work with. The first test runs a table of
 * single settings through one helper that builds a fresh IniFile and grid per call, so no case
 * sees another's values. The other two tests skip the grid and read sections of numbered records
 * straight from an IniFile into a StoredRecords. In the helper the order matters: the grid gets
 * its source and its rows before the checks run, and is read last.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/settings/ProgramSettings.h"
#include "core/settings/SettingsGrid.h"
#include "core/settings/StartupChecks.h"
#include "utils/IniFile.h"

namespace {
// Row is a template parameter because callers pass both Setting and UndeclaredSetting values. The
// default environment carries no window size, so the table cases run without bounds taken from a
// window.
template <typename Row> QString checked(const QString& iniText, Row row, const StartupEnvironment& env = {})
{
    IniFile ini;
    ini.setText(iniText);
    SettingsGrid grid;
    // The grid is given a pointer to ini, so ini is declared first and is destroyed after the
    // grid.
    grid.setSource(&ini);
    declareProgramSettings(grid);
    StartupChecks::apply(grid, ini, env);
    return grid.text(row);
}
} // namespace

TEST(StartupChecks, UnusableStoredValuesAreCorrected)
{
    // Stays alive for the whole test because the expected default pattern path is built from this
    // folder.
    TempProgramFolder folder;
    struct Case
    {
        const char* ini;
        // The row read back, which need not be the key that the INI text sets:
        // HighlightOpenEndTags=0 is checked through OpenTagPopupShow, and V=1 in Margin through
        // MarginD.
        Setting row;
        const char* expected;
    };
    // Unusable numbers fall back to a fixed value, not to the nearest bound: Transparency 300 and
    // 9 both give 125. "$10" is read as hexadecimal, hence 16. Short flag strings are filled up
    // with ones, so "101" becomes ten digits, while "1x111" has the right length but a wrong
    // character and is replaced whole. Separator settings keep their first character. A file list
    // gets a closing "|" unless it is empty. Valid values such as TabSize=3 stand beside the bad
    // ones to show that they pass unchanged.
    const Case cases[] = {
        {"[Program]\nTipDelay=-5", Setting::ProgramTipDelay, "3"},
        {"[Program]\nTipDelay=$10", Setting::ProgramTipDelay, "16"},
        {"[Program]\nAutoRefreshDelay=abc", Setting::ProgramAutoRefreshDelay, "200"},
        {"[Program]\nAutoRefreshWindows=101", Setting::ProgramAutoRefreshWindows, "1011111111"},
        {"[Program]\nAutoRefreshWindow=111", Setting::ProgramAutoRefreshWindow, "11111"},
        {"[Program]\nAutoRefreshWindow=1x111", Setting::ProgramAutoRefreshWindow, "11111"},
        {"[Program]\nAutoRefreshWindow=10101", Setting::ProgramAutoRefreshWindow, "10101"},
        {"[Program]\nTextDelimiterChar=ab", Setting::ProgramTextDelimiterChar, "a"},
        {"[Program]\nTextDelimiterChar=", Setting::ProgramTextDelimiterChar, "|"},
        {"[Program]\nFileAssoc=htm|php", Setting::ProgramFileAssoc, "htm|php|"},
        {"[Program]\nFileAssoc=", Setting::ProgramFileAssoc, ""},
        {"[Program]\nTestView=7", Setting::ProgramTestView, "1"},
        {"[Program]\nTestView=2", Setting::ProgramTestView, "2"},
        {"[Program]\nStartMode=0\nLast_Space=myspace", Setting::ProgramLastSpace, "myspace"},
        {"[Program]\nStartMode=1\nLast_Space=myspace", Setting::ProgramLastSpace, "lstspc0"},
        {"[Program]\nActualSourcePatternFile=/no/such/file.src", Setting::ProgramActualSourcePatternFile,
         ""}, // compared with the default below
        {"[Margin]\nV=1", Setting::MarginD, "2"},
        {"[Margin]\nD=x", Setting::MarginD, "2"},
        {"[Margin]\nD=5", Setting::MarginD, "5"},
        {"[Optimizer]\nSeparatorChar=--", Setting::OptimizerSeparatorChar, "-"},
        {"[Browser]\nV=1", Setting::BrowserOpenWith, "1"},
        {"[Browser]\nOpenWith=3", Setting::BrowserOpenWith, "3"},
        {"[Browser]\nOpenWith=9", Setting::BrowserOpenWith, "1"},
        {"[Ruler]\nTransparency=300", Setting::RulerTransparency, "125"},
        {"[Ruler]\nTransparency=9", Setting::RulerTransparency, "125"},
        {"[CaptureVideo]\nWindow=0", Setting::CaptureVideoWindow, "1"},
        {"[CaptureVideo]\nSaveFormat=5", Setting::CaptureVideoSaveFormat, "1"},
        {"[CaptureVideo]\nSaveFormat=0", Setting::CaptureVideoSaveFormat, "0"},
        {"[CMDLine]\nCommandPrefix=", Setting::CMDLineCommandPrefix, "/bin/sh -c"},
        {"[TextOperations]\nWidth=100", Setting::TextOperationsWidth, "440"},
        {"[TextOperations]\nHeight=100", Setting::TextOperationsHeight, "300"},
        {"[TextDiff]\nDiffWidth=3", Setting::TextDiffDiffWidth, "450"},
        {"[Translate]\nAutosaveInterval=z", Setting::TranslateAutosaveInterval, "60"},
        {"[Math]\nMask=", Setting::MathMask, " =$Result$"},
        {"[Backup]\nExceptions=  exe com  ", Setting::BackupExceptions, " exe com "},
        {"[Backup]\nHeight=abc", Setting::BackupHeight, "100"},
        {"[Editor]\nTabSize=3", Setting::EditorTabSize, "3"},
        {"[Editor]\nAutoHighlightWordatCursorTimer=q", Setting::EditorAutoHighlightWordatCursorTimer, "5"},
        {"[Editor]\nBackupToolHeight=1", Setting::EditorBackupToolHeight, "150"},
        {"[Edithelp]\nOpenTagPopupShowDelay=", Setting::EdithelpOpenTagPopupShowDelay, "50"},
        {"[Edithelp]\nHighlightOpenEndTags=0", Setting::EdithelpOpenTagPopupShow, "0"},
        {"[ContentFormats]\nActive=x", Setting::ContentFormatsActive, "0"},
    };
    for (const Case& c : cases) {
        QString expected = QString::fromUtf8(c.expected);
        // This path depends on the temporary folder, so the table cannot hold it and its empty
        // string is replaced here.
        if (c.row == Setting::ProgramActualSourcePatternFile)
            expected = folder.path() + QStringLiteral("/Patterns/default.src");
        // EXPECT lets the remaining cases run after a mismatch, and the printed INI text tells
        // which case failed.
        EXPECT_EQ(checked(QString::fromUtf8(c.ini), c.row), expected) << c.ini;
    }
    // Upper bounds follow the main window's size when it is known.
    StartupEnvironment env;
    env.mainWindowWidth = 800;
    env.mainWindowHeight = 600;
    // 900 is wider than the 800 window and gives 450, the same fallback that the too small width 3
    // gets in the table; 700 fits and is kept.
    EXPECT_EQ(checked(QStringLiteral("[TextDiff]\nDiffWidth=900"), Setting::TextDiffDiffWidth, env), QStringLiteral("450"));
    EXPECT_EQ(checked(QStringLiteral("[TextDiff]\nDiffWidth=700"), Setting::TextDiffDiffWidth, env), QStringLiteral("700"));
    // The 700 accepted as a width above is too much as a height, since the window is 600 high.
    // Mixing up the two sizes would show here.
    EXPECT_EQ(checked(QStringLiteral("[Backup]\nHeight=700"), Setting::BackupHeight, env), QStringLiteral("100"));
    // The last tip shown reaches row 23 without being declared.
    EXPECT_EQ(checked(QStringLiteral("[Program]\nActTip=12"), UndeclaredSetting::LastTipShown), QStringLiteral("12"));
}

TEST(StartupChecks, EmptyRecordSectionsGiveTheirBuiltins)
{
    IniFile empty;
    // With a default environment the builtin texts are Hungarian; the language code set further
    // down switches them to English.
    const StoredRecords hu = StartupChecks::readStoredRecords(empty, {});
    // ASSERT, because the lines below index into the list and must not run on a shorter one.
    ASSERT_EQ(hu.contentFormats.size(), 5);
    // The doubled backslash stands for a literal backslash and n inside the record, not for a line
    // break.
    EXPECT_EQ(hu.contentFormats[0], QStringLiteral("Üres sor;1;1;000;\\n"));
    EXPECT_EQ(hu.contentFormats[2], QStringLiteral("\"=\" jellel aláhúzott szöveg;-1;0;000;============"));
    ASSERT_EQ(hu.textChanges.size(), 1);
    EXPECT_EQ(hu.textChanges[0], (QStringList{">|<", "&lt;|&gt;", "0", "", "1", "|"}));
    // Tells builtin words apart from stored ones; it turns false in the next test, where the
    // section holds a word.
    EXPECT_TRUE(hu.highlightWordsBuiltin);
    EXPECT_TRUE(hu.insertRows.isEmpty());

    StartupEnvironment en;
    en.languageCode = QStringLiteral("en");
    EXPECT_EQ(StartupChecks::readStoredRecords(empty, en).contentFormats[1], QStringLiteral("2 empty lines;1;2;000;\\n\\n"));
}

TEST(StartupChecks, RecordSectionsAreReadWithTheirDefaults)
{
    IniFile ini;
    // Record 0 of the text changes has no E0 key and record 1 has no N1 key, so both gaps are
    // exercised. Group 0 names its actions with an underscore, group 1 without: Action10 is group
    // 1, action 0, not action ten.
    ini.setText(QStringLiteral("[Text change]\nO0=a\nN0=b\nO1=c\nE1=,\n"
                               "[Text operation Group]\nName0=g\nAction0_0=x\nAction0_1=y\nName1=old\nAction10=p\nAction11=q\n"
                               "[Action Shortcuts]\n0=mi_a|Ctrl+A\n1=mi_b|Ctrl+B\n"
                               "[Text highlights]\nN0=w\nA0=1\n"));
    const StoredRecords r = StartupChecks::readStoredRecords(ini, {});
    ASSERT_EQ(r.textChanges.size(), 2);
    // Differs from the builtin record of an empty section, whose separator is "|".
    EXPECT_EQ(r.textChanges[0][5], QStringLiteral(";")); // a missing separator reads as ";"
    EXPECT_EQ(r.textChanges[1][5], QStringLiteral(","));
    ASSERT_EQ(r.operationGroups.size(), 2);
    EXPECT_EQ(r.operationGroups[0].actions, (QStringList{"x", "y"}));
    EXPECT_EQ(r.operationGroups[1].actions, (QStringList{"p", "q"})); // the older joined keys
    // The values come back in key order without their numbers, and the text around "|" is left
    // unsplit.
    EXPECT_EQ(r.actionShortcuts, (QStringList{"mi_a|Ctrl+A", "mi_b|Ctrl+B"}));
    EXPECT_FALSE(r.highlightWordsBuiltin);
    EXPECT_EQ(r.highlightWords.size(), 1);
}
