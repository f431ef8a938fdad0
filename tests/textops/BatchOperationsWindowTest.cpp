// The batch operations window offscreen: choosing, changing and removing operations, and a
// batch run from the window to its log.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/backup/BackupStore.h"
#include "textops/batch/BatchOperationsWindow.h"

namespace {
// The window gets references to the fakes and a pointer to the store, so it is declared last: it
// is built after them and destroyed before them. The same order puts dir ahead of the store that
// takes its path.
struct WindowFixture
{
    QTemporaryDir dir;
    FakeMessages messages;
    FakeDocument active;
    FakeOpener opener;
    DocumentRegistry documents;
    BackupStore store{dir.filePath(QStringLiteral("Backup"))};
    BatchOperationsWindow window{active, opener, documents, &store, nullptr};

    // Matches the whole caption at any depth and returns the first hit, or nullptr when the tree
    // has none.
    QTreeWidgetItem* offered(const QString& caption) const
    {
        const auto found = window.offeredTree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Top 0 holds the text operations and top 1 the file operations; a negative child means the
    // top node itself. Items are looked up again on each call, so no pointer is kept while the
    // tree changes.
    QTreeWidgetItem* chosen(int top, int child) const
    {
        QTreeWidgetItem* t = window.chosenTree()->topLevelItem(top);
        return child < 0 ? t : t->child(child);
    }
};
} // namespace

TEST(BatchOperationsWindow, ChoosingChangingAndRemovingOperations)
{
    WindowFixture f;
    f.window.chooseOperation(f.offered(QStringLiteral("CRLF")));
    f.window.chooseOperation(f.offered(QStringLiteral("LF")));
    // LF has the same code as the CRLF already chosen, so it is refused with a message and the
    // list keeps one entry.
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown.at(0).text, nrv::texts().message(107));
    ASSERT_EQ(f.chosen(0, -1)->childCount(), 1);
    EXPECT_EQ(f.chosen(0, 0)->text(0), QStringLiteral("Sorvége jel = CRLF"));

    const QString page = QStringLiteral("1251");
    // The page number is handed over as an argument, so the test has no prompt to answer.
    f.window.chooseOperation(f.offered(QStringLiteral("Kódlap módosítása")), &page);
    EXPECT_EQ(f.chosen(0, 1)->text(0), QStringLiteral("Kódlap módosítása = 1251"));
    const QString other = QStringLiteral("1252");
    f.window.modifyOperation(f.chosen(0, 1), &other);
    // The new value replaces the old one at the same place; no second entry appears.
    EXPECT_EQ(f.chosen(0, 1)->text(0), QStringLiteral("Kódlap módosítása = 1252"));

    // A bare ".zip" is no archive name; a name gets its extension.
    const QString bare = QStringLiteral(".zip"), named = f.dir.filePath(QStringLiteral("all"));
    f.window.chooseOperation(f.offered(QStringLiteral("Tömörítés")), &bare);
    EXPECT_EQ(f.chosen(1, -1)->childCount(), 0);
    f.window.chooseOperation(f.offered(QStringLiteral("Tömörítés")), &named);
    ASSERT_EQ(f.chosen(1, -1)->childCount(), 1);
    EXPECT_EQ(f.window.selection().fileOperations().at(0).value, named + QStringLiteral(".zip"));

    // A double-click on an operation without parameter removes it; the top nodes stay.
    f.window.modifyOperation(f.chosen(0, 0));
    EXPECT_EQ(f.window.selection().textOperations().size(), 1);
    // With the line end gone, the code page moves up to index 0.
    EXPECT_EQ(f.window.selection().textOperations().at(0).code, int(BatchOperation::CodePage));
    // Removing a top node must do nothing, since later choices need it as their parent.
    f.window.removeOperation(f.chosen(0, -1));
    f.window.removeOperation(f.chosen(1, -1));
    EXPECT_EQ(f.window.chosenTree()->topLevelItemCount(), 2);
    f.window.reset();
    EXPECT_TRUE(f.window.selection().fileOperations().isEmpty());
    EXPECT_EQ(f.chosen(1, -1)->text(0), QStringLiteral("Állománykezelő műveletek"));
}

TEST(BatchOperationsWindow, RunFillsTheLogAndSavesIt)
{
    WindowFixture f;
    f.window.next();
    EXPECT_EQ(f.window.currentPage(), int(BatchOperationsWindow::FilesPage)); // nothing listed
    const QString a = writeFileBytes(f.dir.filePath(QStringLiteral("a.txt")), "1\r\n");
    const QString b = writeFileBytes(f.dir.filePath(QStringLiteral("b.txt")), "2\r\n");
    // The repeated path is dropped and the first order kept.
    f.window.addFiles({a, b, a});
    EXPECT_EQ(f.window.files(), QStringList({a, b}));
    f.window.next();
    ASSERT_EQ(f.window.currentPage(), int(BatchOperationsWindow::OperationsPage));
    f.window.chooseOperation(f.offered(QStringLiteral("LF")));
    const QString out = f.dir.filePath(QStringLiteral("out"));
    // With a target folder set, the results go there and the sources keep their CRLF, as checked
    // below.
    f.window.findChild<QLineEdit*>(QStringLiteral("edtgrpop2"))->setText(out);
    // Leaving the operations page starts the batch and turns to the log.
    f.window.next();
    EXPECT_EQ(f.window.currentPage(), int(BatchOperationsWindow::LogPage));
    // The rows are complete only after the batch ends, so the log is not read before this.
    f.window.waitForBatch();
    ASSERT_EQ(f.window.log()->rowCount(), 2);
    EXPECT_EQ(f.window.log()->item(1, 1)->text(), b);
    // The header of the first column counts the failed files, none here.
    EXPECT_EQ(f.window.log()->horizontalHeaderItem(0)->text(), nrv::texts().word(4) + QStringLiteral(" (0)"));
    EXPECT_EQ(readFileBytes(out + QStringLiteral("/a.txt")), QByteArray("1\n"));
    EXPECT_EQ(readFileBytes(a), QByteArray("1\r\n"));
    // The backup copies exist and their column shows them.
    EXPECT_TRUE(QFileInfo::exists(f.window.log()->item(0, 3)->text()));

    f.window.findChild<QPushButton*>(QStringLiteral("btnlogsave"))->click();
    ASSERT_EQ(f.opener.texts.size(), 1);
    // The saved log reaches the opener as text, with each field between bars.
    EXPECT_TRUE(f.opener.texts.at(0).contains(QStringLiteral("|") + a + QStringLiteral("|")));
    f.window.findChild<QAction*>(QStringLiteral("mi_op2"))->trigger();
    ASSERT_EQ(f.opener.texts.size(), 2);
    // This action passes on just the file list, one path per line without a line end after the
    // last.
    EXPECT_EQ(f.opener.texts.at(1), a + QLatin1Char('\n') + b);
}
