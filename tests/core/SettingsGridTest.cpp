/*
 * Checks the grid that holds the settings: one row for each setting number, with its value,
 * default, page tag, control, section and key. Declaring a row reads its value from the current
 * source, so the source has to be set first; readers and writers then work on the grid, and
 * writeTo() puts the rows that have a place in the file into an IniFile. The tests follow that
 * path, then cover closing, use from several threads, places in the data folder and rows taken
 * from a constant table.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>

#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/settings/SettingsGrid.h"
#include "core/settings/SettingsTable.h"
#include "utils/IniFile.h"
#include "core/TextTables.h"

namespace {
// Declares four settings against a small file that covers the cases a reader meets: a stored
// number, a key present but empty, a text that is no number and a key that is missing.
struct GridFixture : ::testing::Test
{
    SettingsGrid grid;
    IniFile ini;
    void declare(Setting s, const char* def, const char* tag, const char* control, const char* section, const char* key)
    {
        grid.declare(int(s), QString::fromUtf8(def), QString::fromUtf8(tag), QString::fromUtf8(control), QString::fromUtf8(section),
                     QString::fromUtf8(key));
    }
    void SetUp() override
    {
        ini.setText(QStringLiteral("[Editor]\nUndo=300\nHighLight=\nTabSize=x\n"));
        grid.setSource(&ini);
        declare(Setting::EditorUndo, "5000", "84", "edt_opt1", "Editor", "Undo");
        declare(Setting::EditorHighLight, "1", "", "", "Editor", "HighLight");
        declare(Setting::EditorTabSize, "7", "", "", "Editor", "TabSize");
        declare(Setting::ProgramShowToolCaption, "1", "", "", "Program", "ShowToolCaption");
        // The values were read while declaring, so the grid no longer needs the file.
        grid.setSource(nullptr);
    }
};
} // namespace

TEST_F(GridFixture, DeclaringReadsTheStoredValueAndKeepsTheRow)
{
    // The grid has 453 rows although four are declared: the row number is the number of the
    // setting, not a running count.
    EXPECT_EQ(grid.rowCount(), 453);
    // Row 21 is that of EditorUndo, as its cells show.
    const SettingsGrid::Row r = grid.row(21);
    EXPECT_EQ(r[SettingsGrid::ColControl], QStringLiteral("edt_opt1"));
    EXPECT_EQ(r[SettingsGrid::ColValue], QStringLiteral("300"));
    EXPECT_EQ(r[SettingsGrid::ColDefault], QStringLiteral("5000"));
    EXPECT_EQ(r[SettingsGrid::ColPageTag], QStringLiteral("84"));
    EXPECT_EQ(r[SettingsGrid::ColSection], QStringLiteral("Editor"));
    EXPECT_EQ(r[SettingsGrid::ColKey], QStringLiteral("Undo"));
    EXPECT_EQ(grid.text(Setting::ProgramShowToolCaption), QStringLiteral("1")); // missing key: the default
    EXPECT_EQ(grid.text(Setting::EditorHighLight), QString());                  // present but empty: empty, not the default
}

TEST_F(GridFixture, ReadersAndTheirMissingValues)
{
    EXPECT_EQ(grid.integer(Setting::EditorUndo), 300);
    EXPECT_EQ(grid.defaultInteger(Setting::EditorUndo), 5000);
    EXPECT_EQ(grid.integer(Setting::EditorTabSize), -1);         // "x" is no whole number
    EXPECT_EQ(grid.integerOrDefault(Setting::EditorTabSize), 7); // ... so the default counts
    EXPECT_EQ(grid.integerOrDefault(Setting::EditorUndo), 300);
    // Rows the grid does not hold read as missing.
    EXPECT_EQ(grid.integer(Setting::ProgramLastUpdateTry), -1);
    SettingsGrid empty;
    EXPECT_EQ(empty.text(Setting::EditorUndo), QString());
    // A missing row counts as off, whereas a row that is present but empty counts as on further
    // down.
    EXPECT_FALSE(empty.flag(Setting::EditorUndo));
    // With neither value nor default the answer is 0, not the -1 that integer() gives.
    EXPECT_EQ(empty.integerOrDefault(Setting::EditorUndo), 0);
    // No value at all, as opposed to an empty text, tells the caller that the row does not exist.
    EXPECT_EQ(grid.valueAt(-1), std::nullopt);
    EXPECT_EQ(grid.valueAt(5000), std::nullopt);

    EXPECT_TRUE(grid.flag(Setting::EditorHighLight)); // an empty value counts as on
    grid.setText(Setting::EditorHighLight, QStringLiteral("2"));
    EXPECT_TRUE(grid.flag(Setting::EditorHighLight));
    // Stored as the text "0", which is what flag() reads as off.
    grid.setFlag(Setting::EditorHighLight, false);
    EXPECT_EQ(grid.text(Setting::EditorHighLight), QStringLiteral("0"));
    EXPECT_FALSE(grid.flag(Setting::EditorHighLight));
}

TEST_F(GridFixture, DefaultsBeyondTheGridAreReported)
{
    // Catches the messages so that they can be counted; the defaults read first must not cause
    // one.
    FakeMessages messages;
    EXPECT_EQ(grid.defaultInteger(Setting::EditorUndo), 5000);
    EXPECT_EQ(grid.defaultText(Setting::EditorUndo), QStringLiteral("5000"));
    EXPECT_TRUE(messages.shown.isEmpty());
    // Reading a default outside the grid reports it and returns nothing.
    EXPECT_EQ(grid.defaultAt(500), std::nullopt);
    SettingsGrid empty; // nothing declared yet
    EXPECT_EQ(empty.defaultInteger(Setting::EditorUndo), -1);
    // One message for row 500 and one for the grid without rows.
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0].text, nrv::texts().message(163) + QStringLiteral(": 500"));
}

TEST_F(GridFixture, WritersGrowTheGridWithRowsThatAreNeverStored)
{
    // Row 460 lies past the last one, so the grid grows to 461 rows to make that number valid.
    grid.setValueAt(460, QStringLiteral("12"));
    EXPECT_EQ(grid.rowCount(), 461);
    EXPECT_EQ(grid.valueAt(460), QStringLiteral("12"));
    // A row made by writing has no section or key and so no place in the file; writeTo() leaves it
    // out.
    EXPECT_TRUE(grid.cell(460, SettingsGrid::ColSection).isEmpty());
    grid.setValueAt(-3, QStringLiteral("1"));                                 // writes nothing
    grid.setText(UndeclaredSetting::DocumentDefaultKey, QStringLiteral("k")); // held, never stored
    IniFile out;
    grid.writeTo(out);
    EXPECT_EQ(out.sectionNames(), (QStringList{"Editor", "Program"}));
    // The fixture declares Undo before HighLight, yet HighLight is written first because its row
    // number is lower.
    EXPECT_EQ(out.keys(QStringLiteral("Editor")), (QStringList{"HighLight", "Undo", "TabSize"})); // in row order
}

TEST(SettingsGrid, RowsDeclaredWhileClosingStayEmpty)
{
    // Declared before the grid, which is given its address, so the flag outlives it.
    std::atomic_bool closing{true};
    SettingsGrid grid;
    grid.setClosingFlag(&closing);
    grid.declare(10, QStringLiteral("1"), QString(), QString(), QStringLiteral("S"), QStringLiteral("K"));
    // The default was passed as "1" but is not kept, so a reader gets the same answer as for a
    // missing row.
    EXPECT_TRUE(grid.cell(10, SettingsGrid::ColDefault).isEmpty());
    EXPECT_EQ(grid.integer(Setting::ProgramWebPages), -1);
}

TEST(SettingsGrid, WorkersReadWhileTheMainThreadWrites)
{
    SettingsGrid grid;
    // Set before the readers start; an empty text read early would be counted as bad.
    grid.setText(Setting::ProgramCustomProgramColor, QStringLiteral("start"));
    std::atomic_bool stop{false};
    std::atomic_int bad{0};
    QList<QThread*> readers;
    for (int t = 0; t < 3; ++t) {
        readers.append(QThread::create([&] {
            while (!stop) {
                const QString v = grid.text(Setting::ProgramCustomProgramColor);
                // Only the first text or one of the written ones may be seen; a half-written value
                // would match neither.
                if (!(v == QLatin1String("start") || v.startsWith(QLatin1String("value-"))))
                    ++bad;
            }
        }));
        readers.last()->start();
    }
    // The texts are long enough to need memory of their own, so each write replaces storage that a
    // reader may be using at that moment.
    for (int i = 0; i < 20000; ++i)
        grid.setText(Setting::ProgramCustomProgramColor, QStringLiteral("value-%1-with-some-length-to-reallocate").arg(i));
    stop = true;
    for (QThread* t : readers) {
        // The readers use the grid and both counters by reference, so they must have finished
        // before those go out of scope, and a running QThread must not be deleted.
        t->wait();
        delete t;
    }
    EXPECT_EQ(bad.load(), 0);
}

// A place in the data folder is stored relative to it: a copied folder uses its own files, and
// the absolute form of older settings files still reads.
TEST(SettingsGrid, PlacesInTheDataFolderFollowACopiedFolder)
{
    TempProgramFolder first;
    const QString a = ProgramFolders::dataDir();
    SettingsGrid grid;
    IniFile none;
    // An empty file as source, so each row declared here starts with its default.
    grid.setSource(&none);
    grid.declare(int(Setting::OptimizerTargetDir), a + "/Projects/ToWeb", "", "", "Optimizer", "TargetDir");
    grid.declare(int(Setting::DownloadSavePath), a + "/", "", "", "Download", "SavePath");
    grid.declare(int(Setting::EditorUndo), "5000", "", "", "Editor", "Undo");
    grid.setText(Setting::OptimizerTargetDir, a + "/Projects/Mine");
    IniFile ini;
    grid.writeTo(ini);
    // The data folder is cut off the front: a/Projects/Mine is stored as Projects/Mine.
    EXPECT_EQ(ini.readString("Optimizer", "TargetDir"), QStringLiteral("Projects/Mine"));
    // The data folder itself becomes "./" rather than an empty text, which would read back as an
    // empty setting.
    EXPECT_EQ(ini.readString("Download", "SavePath"), QStringLiteral("./"));

    // A second data folder takes over as the current one while the first still exists, as if the
    // files had been copied there.
    TempProgramFolder copy;
    const QString b = ProgramFolders::dataDir();
    ASSERT_NE(a, b);
    SettingsGrid reread;
    reread.setSource(&ini);
    reread.declare(int(Setting::OptimizerTargetDir), b + "/Projects/ToWeb", "", "", "Optimizer", "TargetDir");
    reread.declare(int(Setting::DownloadSavePath), b + "/", "", "", "Download", "SavePath");
    // The stored relative text is completed with the folder in use now, b, and not with the one it
    // was written from.
    EXPECT_EQ(reread.text(Setting::OptimizerTargetDir), b + "/Projects/Mine");
    EXPECT_EQ(reread.text(Setting::DownloadSavePath), b + "/");

    // The absolute form of an older file, and a place outside the folder, stay as they are.
    IniFile old;
    old.setText("[Optimizer]\nTargetDir=/srv/web\n[Download]\nSavePath=" + a + "/dl\n");
    // Declaring the same rows again reads them anew from the older file and replaces the values
    // held so far.
    reread.setSource(&old);
    reread.declare(int(Setting::OptimizerTargetDir), b + "/Projects/ToWeb", "", "", "Optimizer", "TargetDir");
    reread.declare(int(Setting::DownloadSavePath), b + "/", "", "", "Download", "SavePath");
    EXPECT_EQ(reread.text(Setting::OptimizerTargetDir), QStringLiteral("/srv/web"));
    // Folder a is outside the current data folder b, so its path is taken as it stands.
    EXPECT_EQ(reread.text(Setting::DownloadSavePath), a + "/dl");
    IniFile again;
    reread.writeTo(again);
    // A place outside the data folder is written back in its absolute form.
    EXPECT_EQ(again.readString("Optimizer", "TargetDir"), QStringLiteral("/srv/web"));
}

// Rows declared from the settings table read their texts there; a label changed on one of them
// is that row's alone, and a copy of the grid carries both kinds of row.
TEST(SettingsGrid, TableRowsKeepTheirTextsInTheTable)
{
    // The grid reads these texts in place instead of keeping its own, so the table has to outlive
    // it; static storage sees to that.
    static const SettingRow rows[] = {
        {Setting::EditorUndo, SettingType::Number, u"Editor", u"Undo", u"5000", u"edt_opt1", u"84"},
        {Setting::EditorTabSize, SettingType::Number, u"Editor", u"TabSize", u"7", u"", u""},
    };
    IniFile ini;
    ini.setText(QStringLiteral("[Editor]\nUndo=300\n"));
    SettingsGrid grid;
    grid.setSource(&ini);
    EXPECT_TRUE(declareSettings(grid, {AreaSettings{rows}}).isEmpty());
    grid.declare(int(Setting::EditorHighLight), QStringLiteral("1"), QString(), QStringLiteral("chk"), QStringLiteral("Editor"),
                 QStringLiteral("HighLight"));
    grid.setSource(nullptr);
    const SettingsGrid::Row undo = grid.row(int(Setting::EditorUndo));
    // The row looks like one declared by hand: 300 comes from the file, the other cells from the
    // table.
    EXPECT_EQ(undo,
              (SettingsGrid::Row{QStringLiteral("edt_opt1"), QStringLiteral("300"), QStringLiteral("5000"), QStringLiteral("84"),
                                 QStringLiteral("Editor"), QStringLiteral("Undo")}));
    // Counts declared rows only, two from the table and one by declare(), and not the size of the
    // grid.
    EXPECT_EQ(grid.declaredCount(), 3);

    grid.setCell(int(Setting::EditorTabSize), SettingsGrid::ColKey, QStringLiteral("Tabs"));
    EXPECT_EQ(grid.cell(int(Setting::EditorTabSize), SettingsGrid::ColKey), QStringLiteral("Tabs"));
    EXPECT_EQ(grid.cell(int(Setting::EditorTabSize), SettingsGrid::ColSection), QStringLiteral("Editor"));
    // The table is unchanged; the new key lives in the grid alone.
    EXPECT_EQ(QStringView(rows[1].key), u"TabSize");

    SettingsGrid copy;
    copy.copyRowsFrom(grid);
    IniFile written;
    copy.writeTo(written);
    EXPECT_EQ(written.readString(QStringLiteral("Editor"), QStringLiteral("Undo"), QString()), QStringLiteral("300"));
    // TabSize is not in the source file, so its default 7 is written, under the changed key.
    EXPECT_EQ(written.readString(QStringLiteral("Editor"), QStringLiteral("Tabs"), QString()), QStringLiteral("7"));
    EXPECT_EQ(written.readString(QStringLiteral("Editor"), QStringLiteral("HighLight"), QString()), QStringLiteral("1"));
    EXPECT_FALSE(written.hasKey(QStringLiteral("Editor"), QStringLiteral("TabSize")));
}
