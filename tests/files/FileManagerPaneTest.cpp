// The file-manager pane on a screen of its own: listing through its worker, going up and
// down, marks, keys and the selection it hands to the file commands.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/jobs/FileJobRunner.h"
#include "files/manager/FileListModel.h"
#include "files/manager/FileManagerPane.h"

namespace {

struct PaneFixture : ::testing::Test
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    FakeDocument document; // saved in the test folder
    FileManagerPane pane;
    QString root;

    void SetUp() override
    {
        root = QDir::cleanPath(dir.path());
        QDir d(root);
        d.mkpath(QStringLiteral("sub/inner"));
        writeFileBytes(d.filePath(QStringLiteral("A.txt")), "a");
        writeFileBytes(d.filePath(QStringLiteral("b.txt")), "b");
        writeFileBytes(d.filePath(QStringLiteral("c.html")), "c");
        writeFileBytes(d.filePath(QStringLiteral("c.html.lock")), "lock");
        pane.setExcludedFiles([this] { return QStringList{root + QStringLiteral("/c.html.lock")}; });
        document.file = root + QStringLiteral("/A.txt");
        pane.setActiveDocument(&document);
        pane.resize(500, 300);
        pane.show();
    }
    // Runs a listing step and waits until its rows are in the grid.
    bool listed(const std::function<void()>& step)
    {
        QSignalSpy spy(&pane, &FileManagerPane::listed);
        step();
        return spy.wait(5000);
    }
    QString currentName() const
    {
        const QModelIndex i = pane.grid()->currentIndex();
        return i.isValid() ? pane.model()->entry(i.row())->name : QString();
    }
    void selectName(const QString& name) const { pane.grid()->setCurrentIndex(pane.model()->index(pane.model()->findName(name), 1)); }
    QStringList rowNames() const
    {
        QStringList out;
        for (const FileEntry& e : pane.model()->entries())
            out << e.name;
        return out;
    }
};

} // namespace

TEST_F(PaneFixture, ListsAFolderAndWalksDownAndUp)
{
    ASSERT_TRUE(listed([&] { pane.changeDir(root); }));
    EXPECT_EQ(pane.currentFolder(), root);
    EXPECT_EQ(rowNames(), QStringList({"..", "sub", "A.txt", "b.txt", "c.html"})); // the lock file is left out
    EXPECT_EQ(settings.values.value(Setting::FileManagerPath), root);
    EXPECT_EQ(pane.pathBox()->itemText(0), root);
    EXPECT_TRUE(pane.grid()->isColumnHidden(5) && pane.grid()->isColumnHidden(7));
    EXPECT_EQ(pane.grid()->columnWidth(0), 19);
    EXPECT_EQ(messages.shown.last().text, root); // the folder goes to the information bar

    // Enter on a folder opens it; Backspace goes up and selects the folder left.
    selectName(QStringLiteral("sub"));
    ASSERT_TRUE(listed([&] { QTest::keyClick(pane.grid(), Qt::Key_Return); }));
    EXPECT_EQ(pane.currentFolder(), root + QStringLiteral("/sub"));
    EXPECT_EQ(pane.previousFolder(), root);
    EXPECT_EQ(pane.itemPath(1), root + QStringLiteral("/sub")); // ".." is the folder itself
    ASSERT_TRUE(listed([&] { QTest::keyClick(pane.grid(), Qt::Key_Backspace); }));
    EXPECT_EQ(pane.currentFolder(), root);
    EXPECT_EQ(currentName(), "sub");
    EXPECT_EQ(pane.currentRowKind(), FileManagerPane::FolderRow);
    EXPECT_EQ(pane.workDir(true), root + QStringLiteral("/sub"));
    // The path box keeps the history, newest first, each folder once.
    EXPECT_EQ(pane.pathBox()->count(), 2);
    EXPECT_EQ(pane.pathBox()->itemText(0), root);

    // A refresh keeps the current row.
    selectName(QStringLiteral("b.txt"));
    ASSERT_TRUE(listed([&] { QTest::keyClick(pane.grid(), Qt::Key_F5); }));
    EXPECT_EQ(currentName(), "b.txt");
}

TEST_F(PaneFixture, MarksKeysAndTheSelection)
{
    ASSERT_TRUE(listed([&] { pane.changeDir(root); }));
    // Typing a letter jumps to the next name with it and wraps to the top.
    selectName(QStringLiteral("c.html"));
    QTest::keyClick(pane.grid(), Qt::Key_A);
    EXPECT_EQ(currentName(), "A.txt");
    QTest::keyClick(pane.grid(), Qt::Key_C);
    EXPECT_EQ(currentName(), "c.html");

    // Space marks a row and moves down; Insert does the same.
    selectName(QStringLiteral("A.txt"));
    QTest::keyClick(pane.grid(), Qt::Key_Space);
    EXPECT_EQ(currentName(), "b.txt");
    selectName(QStringLiteral("sub"));
    QTest::keyClick(pane.grid(), Qt::Key_Insert);
    EXPECT_TRUE(pane.model()->entry(pane.model()->findName(QStringLiteral("sub")))->marked);

    // Selected files, then marked rows; a marked folder passes only the "anything" filter.
    pane.grid()->clearSelection();
    pane.grid()->selectionModel()->select(pane.model()->index(pane.model()->findName(QStringLiteral("c.html")), 1),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(pane.collectSelection(FileManagerPane::ExistingFiles, false), QStringList({"c.html", "A.txt"}));
    EXPECT_EQ(pane.collectSelection(FileManagerPane::Anything, true), QStringList({root + "/c.html", root + "/sub", root + "/A.txt"}));
    EXPECT_EQ(pane.selectedFiles(true, true, QStringLiteral("\n")), root + "/c.html");

    // Select all flips the marks of the files only.
    pane.selectAllFiles();
    EXPECT_FALSE(pane.model()->entry(pane.model()->findName(QStringLiteral("A.txt")))->marked);
    EXPECT_TRUE(pane.model()->entry(pane.model()->findName(QStringLiteral("b.txt")))->marked);
    EXPECT_TRUE(pane.model()->entry(pane.model()->findName(QStringLiteral("sub")))->marked);

    // Nothing selected or marked: the current row, unfiltered.
    for (int i = 0; i < pane.model()->rowCount(); ++i)
        if (pane.model()->entry(i)->marked)
            pane.model()->toggleMark(i);
    pane.grid()->clearSelection();
    selectName(QStringLiteral("sub"));
    EXPECT_EQ(pane.collectSelection(FileManagerPane::ExistingFiles, false), QStringList({"sub"}));
}

TEST_F(PaneFixture, MissingPlacesAreSaidAndLocateSelectsTheFile)
{
    ASSERT_TRUE(listed([&] { pane.changeDir(QStringLiteral("/nonexistent/q")); }));
    EXPECT_EQ(messages.shown.first().text, QStringLiteral("A következő hely nem található, illetve nem hozható létre:\r\n/nonexistent/q"));
    EXPECT_EQ(pane.currentFolder(), root); // the active document's folder instead

    ASSERT_TRUE(listed([&] { pane.locate(root + QStringLiteral("/sub/inner")); }));
    EXPECT_EQ(pane.currentFolder(), root + QStringLiteral("/sub/inner"));
    ASSERT_TRUE(listed([&] { pane.locate(root + QStringLiteral("/b.txt")); }));
    EXPECT_EQ(pane.currentFolder(), root);
    EXPECT_EQ(currentName(), "b.txt");
    // A missing file in an existing folder shows the folder.
    ASSERT_TRUE(listed([&] { pane.locate(root + QStringLiteral("/sub/gone.txt")); }));
    EXPECT_EQ(pane.currentFolder(), root + QStringLiteral("/sub"));

    messages.shown.clear();
    pane.locate(QStringLiteral("/nonexistent/x"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text, QStringLiteral("A következő hely nem található:\r\n/nonexistent/x"));
    EXPECT_EQ(pane.currentFolder(), root + QStringLiteral("/sub"));
}

TEST_F(PaneFixture, FilesOpenOnDoubleClickAndTheOptionsAreSaved)
{
    QStringList opened;
    QObject::connect(&pane, &FileManagerPane::openWanted, &pane, [&opened](const QString& f) { opened << f; });
    ASSERT_TRUE(listed([&] { pane.changeDir(root); }));
    selectName(QStringLiteral("b.txt"));
    QTest::keyClick(pane.grid(), Qt::Key_Return);
    EXPECT_EQ(opened, QStringList({root + "/b.txt"}));

    // The options page: hidden files off is saved and the folder listed again.
    writeFileBytes(root + QStringLiteral("/.hidden"), "h");
    ASSERT_TRUE(listed([&] { pane.changeDir(root); }));
    EXPECT_TRUE(rowNames().contains(".hidden"));
    pane.toggleOptionsPanel();
    ASSERT_TRUE(pane.optionsShown());
    FileManagerOptions o = pane.optionsPanel()->options();
    o.showHidden = false;
    pane.optionsPanel()->setOptions(o);
    ASSERT_TRUE(listed([&] { emit pane.optionsPanel()->saved(); }));
    EXPECT_FALSE(pane.optionsShown());
    EXPECT_FALSE(rowNames().contains(".hidden"));
    EXPECT_EQ(settings.values.value(Setting::FileManagerShowHidden), "0");
}

TEST_F(PaneFixture, PasteAsksOnClashesAndCutEmptiesTheFileClipboard)
{
    ASSERT_TRUE(listed([&] { pane.changeDir(root); }));
    selectName(QStringLiteral("A.txt"));
    pane.copyOrCut(true);
    EXPECT_EQ(pane.fileClipboard(), QStringList{root + QStringLiteral("/A.txt")});
    EXPECT_TRUE(pane.fileClipboardBox()->isVisibleTo(&pane));

    // Into its own folder: the clash is asked about, and Yes keeps the file as it is.
    messages.answer = Answer::Yes;
    pane.pasteFiles();
    EXPECT_EQ(messages.shown.last().kind, QStringLiteral("yes-no"));
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("\nA.txt\n")));
    EXPECT_EQ(pane.jobs()->runningCount(), 0);

    // A copy paste keeps the clipboard for further pastes; a cut paste empties it.
    pane.pasteFiles(root + QStringLiteral("/sub"));
    ASSERT_TRUE(pane.jobs()->waitForWorkers(5000));
    EXPECT_EQ(readFileBytes(root + QStringLiteral("/sub/A.txt")), "a");
    EXPECT_EQ(pane.fileClipboardMode(), QStringLiteral("copy"));

    selectName(QStringLiteral("b.txt"));
    pane.copyOrCut(false);
    pane.pasteFiles(root + QStringLiteral("/sub/inner"));
    EXPECT_TRUE(pane.fileClipboard().isEmpty());
    EXPECT_FALSE(pane.fileClipboardBox()->isVisibleTo(&pane));
    ASSERT_TRUE(pane.jobs()->waitForWorkers(5000));
    EXPECT_EQ(readFileBytes(root + QStringLiteral("/sub/inner/b.txt")), "b");
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/b.txt")));
}

TEST_F(PaneFixture, DeleteRefusesTheParentRowAndAsksOnce)
{
    ASSERT_TRUE(listed([&] { pane.changeDir(root + QStringLiteral("/sub")); }));
    selectName(QStringLiteral(".."));
    pane.deleteSelected();
    EXPECT_EQ(messages.shown.last().text,
              QStringLiteral("A művelet nem sikerült! Nincs kijelölt, törölhető állomány vagy könyvtár a listában."));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/sub")));

    // "inner" is empty: after Yes it is gone and the folder is listed again.
    selectName(QStringLiteral("inner"));
    messages.answer = Answer::Yes;
    ASSERT_TRUE(listed([&] { pane.deleteSelected(); }));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/sub/inner")));
    EXPECT_FALSE(rowNames().contains(QStringLiteral("inner")));
}

TEST_F(PaneFixture, OpeningOneFolderChangesToIt)
{
    QStringList opened;
    QObject::connect(&pane, &FileManagerPane::openWanted, &pane, [&](const QString& f) { opened << f; });
    ASSERT_TRUE(listed([&] { pane.changeDir(root); }));
    selectName(QStringLiteral("sub"));
    ASSERT_TRUE(listed([&] { pane.openSelected(); }));
    EXPECT_EQ(pane.currentFolder(), root + QStringLiteral("/sub"));
    EXPECT_TRUE(opened.isEmpty());
}

// A folder of many entries is read in the worker while this thread sorts and repaints the grid
// (the thread sanitizer's run uses 100,000 entries through NORVANE_LISTING_ENTRIES). The first
// rows show before the reading ends when it takes long, and the whole listing replaces them.
TEST_F(PaneFixture, ALargeFolderListsWhileTheGridSortsAndRepaints)
{
    const int count = qEnvironmentVariableIsSet("NORVANE_LISTING_ENTRIES") ? qEnvironmentVariableIntValue("NORVANE_LISTING_ENTRIES") : 5000;
    QTemporaryDir big;
    for (int i = 0; i < count; ++i) {
        QFile f(big.path() + QStringLiteral("/f%1.txt").arg(i));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(listed([&] { pane.changeDir(root); }));
    QSignalSpy done(&pane, &FileManagerPane::listed);
    pane.changeDir(big.path());
    int column = 1;
    while (done.isEmpty()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        column = column == 1 ? 2 : 1;
        pane.model()->sortBy(column, 0);
        pane.grid()->viewport()->repaint();
    }
    EXPECT_EQ(pane.currentFolder(), QDir::cleanPath(big.path()));
    EXPECT_EQ(pane.model()->rowCount(), count + 1);
    EXPECT_EQ(pane.model()->entry(0)->name, "..");
}
