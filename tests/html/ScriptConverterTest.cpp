// The converter from plain script files to library scripts: the rows it starts with, the checks
// of the grid, the conversion that never overwrites, and the wizard's steps.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTableWidget>

#include "PanelTestSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "html/scripts/ScriptConverter.h"
#include "html/scripts/ScriptConverterPanel.h"

using namespace scriptConverter;

namespace {
// Writes the bytes exactly as given, without text mode, so byte order marks and line ends reach
// the disk unchanged. The file is closed when f goes out of scope, so it is complete before the
// returned path is used.
QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Fills just the three cells that the check cases below vary; the other fields keep their
// defaults.
ScriptRecord row(const QString& name, const QString& category, const QString& title)
{
    ScriptRecord r;
    r.name = name;
    r.category = category;
    r.titleEn = title;
    return r;
}
} // namespace

TEST(ScriptConverter, RowsTakeUniqueNamesAndTheGivenDefaults)
{
    Defaults d;
    // With the file date switched off and no default date given, the date cells must stay empty.
    d.dateFromFile = false;
    d.category = QStringLiteral("Idő");
    // Names are cut at the first dot, so "x.min.js" gives "x". Folder and extension don't count:
    // "/b/clock.vb" collides with "/a/clock.js" and takes "_1".
    const QList<ScriptRecord> rows =
        rowsFor({QStringLiteral("/a/clock.js"), QStringLiteral("/b/clock.vb"), QStringLiteral("/c/x.min.js")}, d);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].name, QStringLiteral("clock"));
    EXPECT_EQ(rows[1].name, QStringLiteral("clock_1"));
    EXPECT_EQ(rows[2].name, QStringLiteral("x"));
    EXPECT_EQ(rows[1].category, QStringLiteral("Idő"));
    EXPECT_TRUE(rows[0].version.isEmpty()); // no default given: the cell stays empty
    EXPECT_TRUE(rows[0].date.isEmpty());
}

TEST(ScriptConverter, ChecksRequiredCellsColumnByColumnThenNames)
{
    struct Case
    {
        QList<ScriptRecord> rows;
        Fault::Kind kind;
        // Where the fault lies, counted from 0; both are -1 when the kind is None.
        int row, column;
    };
    // In the second case row 0 lacks its category and row 1 its name. A walk row by row would stop
    // at row 0, but the expected fault is row 1, Name. A title of one blank counts as empty, and
    // of two equal names the later row is reported.
    const Case cases[] = {
        {{row("a", "c", "t"), row("b", "c", "t")}, Fault::None, -1, -1},
        // The name column is walked before the category column.
        {{row("a", "", "t"), row("", "c", "t")}, Fault::Empty, 1, Name},
        {{row("a", "c", "t"), row("b", "c", " ")}, Fault::Empty, 1, TitleEn},
        {{row("a", "c", "t"), row("b", "c", "t"), row("a", "c", "t")}, Fault::Duplicate, 2, Name},
        {{row("A", "c", "t"), row("a", "c", "t")}, Fault::None, -1, -1}, // compared exactly
        {{row("a/b", "c", "t")}, Fault::InvalidName, 0, Name},
        {{row("..", "c", "t")}, Fault::InvalidName, 0, Name},
    };
    for (const Case& c : cases) {
        const Fault f = check(c.rows);
        EXPECT_EQ(f.kind, c.kind) << c.rows[0].name.toStdString();
        EXPECT_EQ(f.row, c.row);
        EXPECT_EQ(f.column, c.column);
    }
}

TEST(ScriptConverter, ReadsEachByteOrderMarkAndDropsTheLastEmptyLine)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("var ő = 1;\nvar b;");
    QByteArray le("\xFF\xFE");
    // utf16() gives the units in the machine's own byte order, so this is little-endian text on a
    // little-endian machine only. Each unit takes two bytes, hence the doubled size.
    le.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QByteArray be("\xFE\xFF");
    // The high byte goes first: "ő" is U+0151 and becomes 01 51.
    for (QChar c : text)
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    // Two cases have no final line end, one ends in CR LF and one in LF. All four must give the
    // same text, so the last line end goes while the break inside the text stays.
    const QByteArray cases[] = {le, be, "\xEF\xBB\xBF" + text.toUtf8() + "\r\n", text.toUtf8() + "\n"};
    int n = 0;
    // A failure prints n after its increment, so 1 stands for the first case.
    for (const QByteArray& bytes : cases)
        EXPECT_EQ(sourceText(writeBytes(dir.filePath(QString::number(n++)), bytes)), text) << n;
    EXPECT_EQ(sourceText(dir.filePath(QStringLiteral("missing"))), QString());
}

TEST(ScriptConverter, KeepsRowsThatFailAndNeverOverwrites)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("lib"));
    QDir().mkpath(target);
    const QString a = writeBytes(dir.filePath(QStringLiteral("a.js")), "alert(1);\n");
    const QString b = writeBytes(dir.filePath(QStringLiteral("b.js")), "alert(2);\n");
    // This is the file that row "b" would be written to, so its conversion must fail.
    const QString taken = writeBytes(target + QStringLiteral("/b.cde"), "old");
    const QString missing = dir.filePath(QStringLiteral("gone.js"));
    // Rows and paths belong together by position: row i describes the i-th source file.
    const QList<ScriptRecord> rows{row("a", "c", "A"), row("b", "c", "B"), row("gone", "c", "G")};

    const Outcome out = convert({a, b, missing}, rows, QStringLiteral("JavaScript"), target, false, true);
    // The remaining entries are indexes into the source list, while the failed ones are target
    // paths, in the same order.
    EXPECT_EQ(out.remaining, (QList<int>{1, 2}));
    EXPECT_EQ(out.failed, (QStringList{taken, target + QStringLiteral("/gone.cde")}));
    const auto written = scriptLibrary::read(target + QStringLiteral("/a.cde"));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->code, QStringLiteral("alert(1);"));
    EXPECT_EQ(written->type, QStringLiteral("JavaScript"));
    EXPECT_FALSE(QFileInfo::exists(a)); // converted and removed
    EXPECT_TRUE(QFileInfo::exists(b));  // not converted: kept
    QFile old(taken);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

TEST(ScriptConverterPanel, WalksThePagesAndLeavesOnlyTheFailedFiles)
{
    TempProgramFolder home;
    FakeSettings settings;
    FakeMessages messages;
    PanelTestHost host;
    auto* panel = new ScriptConverterPanel(host);
    host.add(QStringLiteral("pScriptKonvert"), panel);
    QTemporaryDir dir;
    const QString a = writeBytes(dir.filePath(QStringLiteral("clock.js")), "alert(1);\n");
    const QString b = writeBytes(dir.filePath(QStringLiteral("menu.js")), "alert(2);\n");
    // The folder is made by hand because writeBytes() creates none, and menu.cde has to exist
    // before the conversion runs.
    QDir().mkpath(scriptLibrary::typeFolder(QStringLiteral("js")));
    writeBytes(scriptLibrary::typeFolder(QStringLiteral("js")) + QStringLiteral("/menu.cde"), "old");

    panel->start();
    EXPECT_FALSE(panel->next()); // no source file
    EXPECT_EQ(messages.shown.last().text, nrv::texts().message(105) + QStringLiteral("\nKonvertálandó állományok (0 db)"));
    panel->setSources({a, b});
    panel->setDefault(panel->defaultBox("chk_cdcv9"), QStringLiteral("Idő"));
    {
        // The blocker ends with the braces, so the box signals again before next() is called. The
        // value has to be set beforehand, since ticking asks for nothing here.
        const QSignalBlocker quiet(panel->defaultBox("chk_cdcv9")); // no value question
        panel->defaultBox("chk_cdcv9")->setChecked(true);
    }
    ASSERT_TRUE(panel->next());
    QTableWidget* grid = panel->grid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, Name)->text(), QStringLiteral("menu"));
    EXPECT_EQ(grid->item(0, Category)->text(), QStringLiteral("Idő"));
    EXPECT_FALSE(panel->next()); // the English titles are missing
    // Names and categories are filled, so the first empty cell in column order is the title of row
    // 0, and the panel makes that cell current.
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), int(TitleEn));
    grid->item(0, TitleEn)->setText(QStringLiteral("Clock"));
    grid->item(1, TitleEn)->setText(QStringLiteral("Menu"));

    ASSERT_TRUE(panel->next());
    // This is the type whose folder already holds menu.cde, so the second source is bound to
    // collide.
    EXPECT_EQ(panel->typeBox()->currentText(), QStringLiteral("js"));
    const int asked = int(messages.shown.size());
    panel->previous(); // from the target page: no question
    EXPECT_EQ(panel->page(), 1);
    EXPECT_EQ(messages.shown.size(), asked);
    ASSERT_TRUE(panel->next());

    // On the target page next() runs the conversion; clock succeeds, menu doesn't, and one failure
    // is enough for false.
    EXPECT_FALSE(panel->next()); // menu.cde exists: its row stays, the wizard is back at the grid
    EXPECT_EQ(panel->page(), 1);
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(123)));
    EXPECT_EQ(panel->sources(), QStringList{b});
    // The converted row is gone and menu has moved from row 1 to row 0, so cells must be looked up
    // anew after a partial conversion.
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, Name)->text(), QStringLiteral("menu"));
    EXPECT_TRUE(scriptLibrary::read(scriptLibrary::typeFolder(QStringLiteral("js")) + QStringLiteral("/clock.cde")).has_value());

    // A new name is the way past the existing file. The title typed earlier is still in the row,
    // so the grid check passes at once.
    grid->item(0, Name)->setText(QStringLiteral("menu2"));
    ASSERT_TRUE(panel->next());
    ASSERT_TRUE(panel->next());
    EXPECT_EQ(panel->page(), 4);
    EXPECT_TRUE(panel->sources().isEmpty());
}
