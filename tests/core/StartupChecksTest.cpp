/*
 * Feeds small ini texts to the startup code and compares what comes out. One path declares the
 * settings in a grid, lets the checks correct them and reads a single row back; the other reads
 * the numbered record sections into lists, with built-in records where a section is empty. The
 * environment argument supplies the window size and language that some results depend on.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/settings/SettingsGrid.h"
#include "core/settings/SettingsTable.h"
#include "core/settings/StartupChecks.h"
#include "utils/IniFile.h"

namespace {
// Builds a new ini and grid for each call, so no correction carries over to the next case. The
// order matters: the grid gets its source, the settings are declared, and then the checks run on
// the values.
QString checked(const QString& iniText, int row, const StartupEnvironment& env = {})
{
    IniFile ini;
    ini.setText(iniText);
    SettingsGrid grid;
    grid.setSource(&ini);
    declareSettings(grid);
    StartupChecks::apply(grid, ini, env);
    return grid.OKS(row);
}
} // namespace

TEST(StartupChecks, UnusableStoredValuesAreCorrected)
{
    // Must outlive the loop: the default expected for row 199 is a path inside this folder.
    TempProgramFolder folder;
    struct Case { const char* ini; int row; const char* expected; };
    // Each case is an ini text, the grid row to read and the value expected there. Corrections
    // differ by setting: TipDelay=$10 is read as hexadecimal and gives 16, while -5 gives the
    // default 3. AutoRefreshWindows=101 keeps its digits and is filled with 1s to ten, but 1x111
    // for AutoRefreshWindow gives 11111. Usable values such as TabSize=3 must come through
    // unchanged.
    const Case cases[] = {
        {"[Program]\nTipDelay=-5", 337, "3"},
        {"[Program]\nTipDelay=$10", 337, "16"},
        {"[Program]\nAutoRefreshDelay=abc", 367, "200"},
        {"[Program]\nAutoRefreshWindows=101", 401, "1011111111"},
        {"[Program]\nAutoRefreshWindow=111", 439, "11111"},
        {"[Program]\nAutoRefreshWindow=1x111", 439, "11111"},
        {"[Program]\nAutoRefreshWindow=10101", 439, "10101"},
        {"[Program]\nTextDelimiterChar=ab", 397, "a"},
        {"[Program]\nTextDelimiterChar=", 397, "|"},
        {"[Program]\nFileAssoc=htm|php", 158, "htm|php|"},
        {"[Program]\nFileAssoc=", 158, ""},
        {"[Program]\nTestView=7", 81, "1"},
        {"[Program]\nTestView=2", 81, "2"},
        {"[Program]\nStartMode=0\nLast_Space=myspace", 254, "myspace"},
        {"[Program]\nStartMode=1\nLast_Space=myspace", 254, "lstspc0"},
        {"[Program]\nActualSourcePatternFile=/no/such/file.src", 199, ""},   // compared with the default below
        {"[Margin]\nV=1", 4, "2"},
        {"[Margin]\nD=x", 4, "2"},
        {"[Margin]\nD=5", 4, "5"},
        {"[Optimizer]\nSeparatorChar=--", 166, "-"},
        {"[Browser]\nV=1", 163, "1"},
        {"[Browser]\nOpenWith=3", 163, "3"},
        {"[Browser]\nOpenWith=9", 163, "1"},
        {"[Ruler]\nTransparency=300", 228, "125"},
        {"[Ruler]\nTransparency=9", 228, "125"},
        {"[CaptureVideo]\nWindow=0", 297, "1"},
        {"[CaptureVideo]\nSaveFormat=5", 303, "1"},
        {"[CaptureVideo]\nSaveFormat=0", 303, "0"},
        {"[CMDLine]\nCommandPrefix=", 398, "cmd.exe /C"},
        {"[TextOperations]\nWidth=100", 258, "440"},
        {"[TextOperations]\nHeight=100", 259, "300"},
        {"[TextDiff]\nDiffWidth=3", 278, "450"},
        {"[Translate]\nAutosaveInterval=z", 382, "60"},
        {"[Math]\nMask=", 402, " =$Result$"},
        {"[Backup]\nExceptions=  exe com  ", 271, " exe com "},
        {"[Backup]\nHeight=abc", 279, "100"},
        {"[Editor]\nTabSize=3", 103, "3"},
        {"[Editor]\nAutoHighlightWordatCursorTimer=q", 275, "5"},
        {"[Editor]\nBackupToolHeight=1", 353, "150"},
        {"[Edithelp]\nOpenTagPopupShowDelay=", 414, "50"},
        {"[Edithelp]\nHighlightOpenEndTags=0", 423, "0"},
        {"[ContentFormats]\nActive=x", 357, "0"},
    };
    for (const Case& c : cases) {
        QString expected = QString::fromUtf8(c.expected);
        // This default contains the temporary folder's path, which is known at run time, so the
        // table's empty text is replaced here.
        if (c.row == 199)
            expected = folder.path() + QStringLiteral("/Patterns/default.src");
        EXPECT_EQ(checked(QString::fromUtf8(c.ini), c.row), expected) << c.ini;
    }
    // Upper bounds follow the main window's size when it is known.
    StartupEnvironment env;
    // With a width of 800, a DiffWidth of 900 is too large and becomes the default 450, not 800,
    // while 700 stays. A height of 700 exceeds 600 and likewise falls back to 100.
    env.mainWindowWidth = 800;
    env.mainWindowHeight = 600;
    EXPECT_EQ(checked(QStringLiteral("[TextDiff]\nDiffWidth=900"), 278, env), QStringLiteral("450"));
    EXPECT_EQ(checked(QStringLiteral("[TextDiff]\nDiffWidth=700"), 278, env), QStringLiteral("700"));
    EXPECT_EQ(checked(QStringLiteral("[Backup]\nHeight=700"), 279, env), QStringLiteral("100"));
    // The last tip shown reaches row 23 without being declared.
    EXPECT_EQ(checked(QStringLiteral("[Program]\nActTip=12"), 23), QStringLiteral("12"));
}

TEST(StartupChecks, EmptyRecordSectionsGiveTheirBuiltins)
{
    IniFile empty;
    // With no language set in the environment the built-in records are Hungarian; "en" below
    // selects the English ones.
    const StoredRecords hu = StartupChecks::readStoredRecords(empty, {});
    ASSERT_EQ(hu.contentFormats.size(), 5);
    EXPECT_EQ(hu.contentFormats[0], QStringLiteral("Üres sor;1;1;000;\\n"));
    EXPECT_EQ(hu.contentFormats[2], QStringLiteral("\"=\" jellel aláhúzott szöveg;-1;0;000;============"));
    ASSERT_EQ(hu.textChanges.size(), 1);
    EXPECT_EQ(hu.textChanges[0], (QStringList{">|<", "&lt;|&gt;", "0", "", "1", "|"}));
    // The flag tells built-in highlight words from stored ones; a single stored word in the next
    // test clears it.
    EXPECT_TRUE(hu.highlightWordsBuiltin);
    EXPECT_TRUE(hu.insertRows.isEmpty());

    StartupEnvironment en;
    en.languageCode = QStringLiteral("en");
    EXPECT_EQ(StartupChecks::readStoredRecords(empty, en).contentFormats[1], QStringLiteral("2 empty lines;1;2;000;\\n\\n"));
}

TEST(StartupChecks, RecordSectionsAreReadWithTheirDefaults)
{
    IniFile ini;
    // Two key styles for group actions are mixed on purpose. Group 0 uses Action0_0 and Action0_1;
    // group 1 uses Action10 and Action11, where the first digit is the group and the second the
    // action. The first text change has no E0 key, the second sets E1 to a comma.
    ini.setText(QStringLiteral("[Text change]\nO0=a\nN0=b\nO1=c\nE1=,\n"
                               "[Text operation Group]\nName0=g\nAction0_0=x\nAction0_1=y\nName1=old\nAction10=p\nAction11=q\n"
                               "[Action Shortcuts]\n0=mi_a|Ctrl+A\n1=mi_b|Ctrl+B\n"
                               "[Text highlights]\nN0=w\nA0=1\n"));
    const StoredRecords r = StartupChecks::readStoredRecords(ini, {});
    ASSERT_EQ(r.textChanges.size(), 2);
    EXPECT_EQ(r.textChanges[0][5], QStringLiteral(";"));   // a missing separator reads as ";"
    EXPECT_EQ(r.textChanges[1][5], QStringLiteral(","));
    ASSERT_EQ(r.operationGroups.size(), 2);
    EXPECT_EQ(r.operationGroups[0].actions, (QStringList{"x", "y"}));
    EXPECT_EQ(r.operationGroups[1].actions, (QStringList{"p", "q"}));   // the older joined keys
    EXPECT_EQ(r.actionShortcuts, (QStringList{"mi_a|Ctrl+A", "mi_b|Ctrl+B"}));
    EXPECT_FALSE(r.highlightWordsBuiltin);
    EXPECT_EQ(r.highlightWords.size(), 1);
}
