// The link checker's settings: the list file written from the built-in rows when missing and
// never over the user's own, the check list with "Mind kijelöl", and the list button.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include "PanelTestSupport.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/routines/LinkCheckRows.h"
#include "files/linkcheck/LinkCheckSettingsPanel.h"
#include "files/linkcheck/LinkCheckPatterns.h"

namespace {

TEST(LinkCheckPatterns, MissingFileIsWrittenFromTheBuiltInRowsAndAUsersFileIsKept)
{
    TempProgramFolder folder;
    const QString file = LinkCheckPatterns::fileName();
    // The file is removed so that both calls below meet a missing one: load answers with the
    // built-in rows, and ensureFile then writes them to disk.
    QFile::remove(file);
    EXPECT_EQ(LinkCheckPatterns::load(file), LinkCheckPatterns::builtinRows());
    ASSERT_TRUE(LinkCheckPatterns::ensureFile(file));
    const QStringList rows = LinkCheckPatterns::load(file);
    ASSERT_EQ(rows.size(), 26);
    EXPECT_EQ(rows.first(), QStringLiteral("html|a|href"));
    EXPECT_EQ(rows.last(), QStringLiteral("script|from|''|''"));

    // A user's file with two rows, mixed line ends and an empty line. If ensureFile wrote over it,
    // the next load would give 26 rows instead of these two.
    writeFileBytes(file, "html|a|href\r\n\r\nstyle|url|(|)\n");
    ASSERT_TRUE(LinkCheckPatterns::ensureFile(file));
    EXPECT_EQ(LinkCheckPatterns::load(file), (QStringList{QStringLiteral("html|a|href"), QStringLiteral("style|url|(|)")}));
    // displayText and rowOf undo each other, so the text shown in the list can be turned back into
    // the row of the file.
    EXPECT_EQ(LinkCheckPatterns::displayText(QStringLiteral("style|url|(|)")), QStringLiteral("style > url > ( > )"));
    EXPECT_EQ(LinkCheckPatterns::rowOf(QStringLiteral("style > url > ( > )")), QStringLiteral("style|url|(|)"));
}

TEST(LinkCheckSettingsPanel, TicksAllOrNoneAndTheListButtonOpensTheFile)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    PanelTestHost host;
    QStringList opened;
    auto* panel = new LinkCheckSettingsPanel(host);
    // The panel only signals which file it wants opened. Collecting the names here lets the test
    // run without an editor.
    QObject::connect(panel, &LinkCheckSettingsPanel::openWanted, panel, [&opened](const QString& f) { opened << f; });
    host.add(QStringLiteral("pLinkcontrol"), panel);
    panel->prepareAtCreation();
    // The rows must be on disk before prepareToShow, which reads them into the list and ticks them
    // all.
    writeFileBytes(LinkCheckPatterns::fileName(), "html|a|href\r\nhtml|img|src\r\n");
    panel->prepareToShow();
    ASSERT_EQ(panel->list()->count(), 2);
    EXPECT_EQ(panel->list()->item(1)->text(), QStringLiteral("html > img > src"));
    EXPECT_EQ(panel->checkedRows(), (QStringList{QStringLiteral("html|a|href"), QStringLiteral("html|img|src")}));

    auto* all = panel->findChild<QCheckBox*>(QStringLiteral("chk_lnkctrl5"));
    all->setChecked(false);
    EXPECT_TRUE(panel->checkedRows().isEmpty());
    // The signal is emitted directly in place of a mouse double click. The row was unticked just
    // before, so this ticks it and leaves the other row alone.
    emit panel->list()->itemDoubleClicked(panel->list()->item(1));
    EXPECT_EQ(panel->checkedRows(), QStringList{QStringLiteral("html|img|src")});
    // A check started now looks only at the ticked rows.
    EXPECT_EQ(LinkCheckRows::chosen({QStringLiteral("html|a|href"), QStringLiteral("html|img|src"), QStringLiteral("css|url|(|)")}),
              (QStringList{QStringLiteral("html|img|src"), QStringLiteral("css|url|(|)")}));

    // The list button writes a missing file first, then opens it.
    QFile::remove(LinkCheckPatterns::fileName());
    // With the file gone, the click has to write the 26 built-in rows before it signals the name,
    // or the editor would be sent to a file that does not exist.
    panel->findChild<QPushButton*>(QStringLiteral("btnlnkctrl1"))->click();
    EXPECT_EQ(opened, QStringList{LinkCheckPatterns::fileName()});
    EXPECT_EQ(LinkCheckPatterns::load(LinkCheckPatterns::fileName()).size(), 26);
    panel->prepareToShow(); // the file changed: the list is read again, all ticked
    EXPECT_EQ(panel->checkedRows().size(), 26);
    // Reading the list again also forgets the rows unticked earlier. Otherwise html|a|href would
    // stay out of later checks although the panel shows it ticked.
    EXPECT_TRUE(LinkCheckRows::skipped().isEmpty());
}

} // namespace
