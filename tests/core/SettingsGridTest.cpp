#include <gtest/gtest.h>

#include <QThread>
#include <atomic>

#include "TestSupport.h"
#include "core/settings/SettingsGrid.h"
#include "utils/IniFile.h"
#include "core/TextTables.h"

namespace {
struct GridFixture : ::testing::Test {
    SettingsGrid grid;
    IniFile ini;
    void SetUp() override
    {
        ini.setText(QStringLiteral("[Editor]\nUndo=300\nEmpty=\nWord=x\n"));
        grid.setSource(&ini);
        grid.OBD(21, QStringLiteral("5000"), QStringLiteral("84"), QStringLiteral("edt_opt1"), QStringLiteral("Editor"), QStringLiteral("Undo"));
        grid.OBD(30, QStringLiteral("1"), QString(), QString(), QStringLiteral("Editor"), QStringLiteral("Empty"));
        grid.OBD(31, QStringLiteral("7"), QString(), QString(), QStringLiteral("Editor"), QStringLiteral("Word"));
        grid.OBD(452, QStringLiteral("1"), QString(), QString(), QStringLiteral("Program"), QStringLiteral("ShowToolCaption"));
        grid.setSource(nullptr);
    }
};
} // namespace

TEST_F(GridFixture, DeclaringReadsTheStoredValueAndKeepsTheRow)
{
    EXPECT_EQ(grid.rowCount(), 453);
    const SettingsGrid::Row r = grid.row(21);
    EXPECT_EQ(r[SettingsGrid::ColControl], QStringLiteral("edt_opt1"));
    EXPECT_EQ(r[SettingsGrid::ColValue], QStringLiteral("300"));
    EXPECT_EQ(r[SettingsGrid::ColDefault], QStringLiteral("5000"));
    EXPECT_EQ(r[SettingsGrid::ColPageTag], QStringLiteral("84"));
    EXPECT_EQ(r[SettingsGrid::ColSection], QStringLiteral("Editor"));
    EXPECT_EQ(r[SettingsGrid::ColKey], QStringLiteral("Undo"));
    EXPECT_EQ(grid.OKS(452), QStringLiteral("1"));   // missing key: the default
    EXPECT_EQ(grid.OKS(30), QString());              // present but empty: empty, not the default
}

TEST_F(GridFixture, ReadersAndTheirMissingValues)
{
    EXPECT_EQ(grid.OKI(21), 300);
    EXPECT_EQ(grid.OKI(1021), 5000);   // above 1000: the default
    EXPECT_EQ(grid.OKI(-1), -1);
    EXPECT_EQ(grid.OKS(-1), QString());
    EXPECT_FALSE(grid.OKB(-1));
    EXPECT_EQ(grid.OKI(5000), -1);
    EXPECT_TRUE(grid.OKB(30));         // empty value counts as true
    grid.OBS(30, QStringLiteral("2"));
    EXPECT_TRUE(grid.OKB(30));
    grid.OBB(30, false);
    EXPECT_FALSE(grid.OKB(30));
    EXPECT_EQ(grid.OBSzam(31), 7);     // "x" is no integer: the default
}

TEST_F(GridFixture, DefaultsBeyondTheGridAreReported)
{
    FakeMessages messages;
    EXPECT_EQ(grid.OKDef(21), 5000);
    EXPECT_EQ(grid.OKDefStr(21), QStringLiteral("5000"));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(grid.OKDef(500), 0);
    EXPECT_EQ(grid.OKDefStr(500), QString());
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0].text, LangMes(163) + QStringLiteral(": 500"));
}

TEST_F(GridFixture, WritersGrowTheGridWithRowsThatAreNeverStored)
{
    grid.OBI(460, 12);
    EXPECT_EQ(grid.rowCount(), 461);
    EXPECT_EQ(grid.OKI(460), 12);
    EXPECT_TRUE(grid.cell(460, SettingsGrid::ColSection).isEmpty());
    grid.OBI(-3, 1);   // writes nothing
    IniFile out;
    grid.writeTo(out);
    EXPECT_EQ(out.sectionNames(), (QStringList{"Editor", "Program"}));
    EXPECT_EQ(out.keys(QStringLiteral("Editor")), (QStringList{"Undo", "Empty", "Word"}));
}

TEST(SettingsGrid, RowsDeclaredWhileClosingStayEmpty)
{
    std::atomic_bool closing{true};
    SettingsGrid grid;
    grid.setClosingFlag(&closing);
    grid.OBD(10, QStringLiteral("1"), QString(), QString(), QStringLiteral("S"), QStringLiteral("K"));
    EXPECT_TRUE(grid.cell(10, SettingsGrid::ColDefault).isEmpty());
    EXPECT_EQ(grid.OKI(10), -1);
}

TEST(SettingsGrid, WorkersReadWhileTheMainThreadWrites)
{
    SettingsGrid grid;
    grid.OBS(5, QStringLiteral("start"));
    std::atomic_bool stop{false};
    std::atomic_int bad{0};
    QList<QThread*> readers;
    for (int t = 0; t < 3; ++t) {
        readers.append(QThread::create([&] {
            while (!stop) {
                const QString v = grid.OKS(5);
                if (!(v == QLatin1String("start") || v.startsWith(QLatin1String("value-"))))
                    ++bad;
            }
        }));
        readers.last()->start();
    }
    for (int i = 0; i < 20000; ++i)
        grid.OBS(5, QStringLiteral("value-%1-with-some-length-to-reallocate").arg(i));
    stop = true;
    for (QThread* t : readers) {
        t->wait();
        delete t;
    }
    EXPECT_EQ(bad.load(), 0);
}
