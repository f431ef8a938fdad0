// The file panel where the window joins it to other areas: the edit keys on the focused pane
// (the window's edit commands), the selected files inserted through the code templates and the
// markup routine, the favourite folders of the favourites panel, the desktop's file menu and the
// side pages asked for by number. The panel's own commands are tested in the files area.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "ComposedWindowTest.h"
#include "TestSupport.h"
#include "app/Composition.h"
#include "app/EditCommandWiring.h"
#include "app/MainWindow.h"
#include "app/frame/MessageCentre.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/jobs/FileJobRunner.h"
#include "core/settings/CodeTemplates.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "files/FileManagerFeature.h"
#include "files/manager/FileListModel.h"
#include "files/manager/FileManagerPane.h"
#include "files/manager/FilePanel.h"
#include "platform/InputAndClipboard.h"

namespace {

struct FileManagerWiring : ComposedWindowTest
{};

} // namespace

// Cut, copy and paste typed on the focused pane act on its files, through the desktop's
// clipboard; no key aimed at the pane changes the document.
TEST_F(FileManagerWiring, EditKeysOnTheFocusedPaneCopyAndMoveFilesAndLeaveTheDocumentAlone)
{
    std::unique_ptr<EditCommandWiring> editing(Composition::makeEditing(w, nullptr, nullptr));
    writeFileBytes(root + QStringLiteral("/a.txt"), "a");
    writeFileBytes(root + QStringLiteral("/b.txt"), "b");
    const QString other = root + QStringLiteral("/other");
    const QString outside = root + QStringLiteral("/outside");
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("other")));
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("outside")));
    writeFileBytes(outside + QStringLiteral("/c.txt"), "c");
    DocEditor* e = w.editorAt(-1);
    e->buffer().setText(QStringLiteral("first line\nsecond line\n"));
    e->selectRange(0, 5);
    const QString text = e->buffer().text();

    FileManagerFeature* files = w.features().fileManager;
    FileManagerPane* pane = files->pane();
    QSignalSpy listed(pane, &FileManagerPane::listed);
    files->showPath(root + QStringLiteral("/a.txt"), 0);
    ASSERT_TRUE(listed.wait(5000));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Each key goes to the grid once it has the focus (a listing may move it meanwhile).
    const auto key = [pane](Qt::Key k) {
        pane->grid()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([pane] { return pane->grid()->hasFocus(); }));
        QTest::keyClick(pane->grid(), k, Qt::ControlModifier);
    };
    // Shown once the folder is listed with the file current (a paste's own relisting may come
    // in between).
    const auto showFolder = [&](const QString& folder, const QString& file) {
        files->showPath(folder + QLatin1Char('/') + file, 0);
        return QTest::qWaitFor(
            [&] {
                const FileEntry* current = pane->model()->entry(pane->grid()->currentIndex().row());
                return pane->currentFolder() == folder && !pane->isListing() && (file.isEmpty() || (current && current->name == file));
            },
            5000);
    };

    // Ctrl+C puts the current file on the clipboard as a file; Ctrl+V in another folder copies it.
    key(Qt::Key_C);
    EXPECT_EQ(clipboardFiles().files, QStringList{root + QStringLiteral("/a.txt")});
    EXPECT_FALSE(clipboardFiles().cut);
    ASSERT_TRUE(showFolder(other, QString()));
    key(Qt::Key_V);
    ASSERT_TRUE(files->jobs().waitForWorkers(5000));
    EXPECT_EQ(readFileBytes(other + QStringLiteral("/a.txt")), "a");
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/a.txt")));

    // Ctrl+X and Ctrl+V move it; the moved file leaves the clipboard.
    ASSERT_TRUE(showFolder(root, QStringLiteral("b.txt")));
    key(Qt::Key_X);
    EXPECT_TRUE(clipboardFiles().cut);
    ASSERT_TRUE(showFolder(other, QString()));
    key(Qt::Key_V);
    ASSERT_TRUE(files->jobs().waitForWorkers(5000));
    EXPECT_EQ(readFileBytes(other + QStringLiteral("/b.txt")), "b");
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/b.txt")));
    EXPECT_TRUE(clipboardFiles().files.isEmpty());

    // A file another program cut is moved in by the pane's popup.
    setClipboardFiles({outside + QStringLiteral("/c.txt")}, true);
    QAction* paste = files->panel()->popupMenu()->findChild<QAction*>(QStringLiteral("popupfilepaste"));
    if (!paste)
        for (QAction* a : files->panel()->popupMenu()->actions())
            if (a->objectName() == QLatin1String("popupfilepaste"))
                paste = a;
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->text(), w.actionRegistry().text(cmd::mi_paste));
    paste->trigger();
    ASSERT_TRUE(files->jobs().waitForWorkers(5000));
    EXPECT_EQ(readFileBytes(other + QStringLiteral("/c.txt")), "c");
    EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/c.txt")));

    // Undo and a paste of plain text do nothing to the document either.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    key(Qt::Key_Z);
    key(Qt::Key_V);
    EXPECT_EQ(messages.shown.last().text, QStringLiteral("A vágólapon nincs beilleszthető állomány."));
    EXPECT_EQ(e->buffer().text(), text);
    EXPECT_EQ(e->selectedText(), QStringLiteral("first"));
}

TEST_F(FileManagerWiring, InsertsTheSelectedFilesAsTagsOrTheirContentScriptsInsideTheirTemplate)
{
    const auto restore = qScopeGuard([kept = nrv::codeTemplates().templates] { nrv::codeTemplates().templates = kept; });
    nrv::codeTemplates().templates = CodeTemplates::builtinTemplates();
    writeFileBytes(root + QStringLiteral("/page.html"), "");
    writeFileBytes(root + QStringLiteral("/s.js"), "var x = 1;");
    writeFileBytes(root + QStringLiteral("/t.txt"), "plain \xC3\xA1");
    writeFileBytes(root + QStringLiteral("/u.css"), "p {}");
    ASSERT_GE(w.openDocument(root + QStringLiteral("/page.html")), 0);

    FileManagerPane* pane = w.features().fileManager->pane();
    QSignalSpy listed(pane, &FileManagerPane::listed);
    w.features().fileManager->showPath(root + QStringLiteral("/s.js"), 0);
    ASSERT_TRUE(listed.wait(5000));
    for (const char* name : {"t.txt", "u.css"})
        pane->grid()->selectionModel()->select(pane->model()->index(pane->model()->findName(QLatin1String(name)), 1),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // As tags: each file's own kind of tag from the code templates, with its relative address.
    const QString tags = w.features().fileManager->tagsToInsert();
    EXPECT_TRUE(tags.contains(QStringLiteral("<script")) && tags.contains(QStringLiteral("src=\"s.js\""))) << tags.toStdString();
    EXPECT_TRUE(tags.contains(QStringLiteral("<link")) && tags.contains(QStringLiteral("u.css"))) << tags.toStdString();
    EXPECT_TRUE(tags.contains(QStringLiteral("t.txt</a>"))) << tags.toStdString();
    EXPECT_FALSE(tags.contains(root)) << tags.toStdString();

    w.actionRegistry().trigger(cmd::mifilecontent);
    const QString text = w.editorAt(-1)->buffer().text();
    const QString wrapped = CodeTemplates::wrapped(QStringLiteral("\r\nvar x = 1;\r\n"), nrv::codeTemplates().templateBody(45));
    EXPECT_TRUE(text.contains(wrapped)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("plain á"))) << text.toStdString();
    EXPECT_FALSE(wrapped.startsWith(QStringLiteral("\r\n"))); // the template has an opening tag
}

TEST_F(FileManagerWiring, PopupAddsTheShownFolderToFavouritesWhichTheFavouriteFoldersButtonOffers)
{
    writeFileBytes(root + QStringLiteral("/b.txt"), "b");
    FileManagerFeature* files = w.features().fileManager;
    FilePanel* panel = files->panel();
    FileManagerPane* pane = files->pane();
    QSignalSpy listed(pane, &FileManagerPane::listed);
    files->showPath(root + QStringLiteral("/b.txt"), 0);
    ASSERT_TRUE(listed.wait(5000));

    // The popup holds the commands of the panel, the file's menu only outside connection pages.
    const QList<QAction*> popup = panel->popupMenu()->actions();
    for (ActionId n : std::initializer_list<ActionId>{cmd::subnew, cmd::mi_opendir3, cmd::mishowsystemmenu, cmd::mi_newfavoritedir})
        EXPECT_TRUE(popup.contains(w.actionRegistry().actionToPlace(n))) << n.name;
    emit pane->grid()->customContextMenuRequested(QPoint(2, 2));
    EXPECT_TRUE(w.actionRegistry().isVisible(cmd::mishowsystemmenu));
    panel->popupMenu()->close();

    // Without favourite folders the tool bar's submenu says so in a disabled row.
    QAction* favouriteFolders = w.actionRegistry().actionToPlace(cmd::mifavdirs);
    ASSERT_NE(favouriteFolders->menu(), nullptr);
    auto rows = [&] {
        emit favouriteFolders->menu()->aboutToShow();
        return favouriteFolders->menu()->actions();
    };
    ASSERT_EQ(rows().size(), 1);
    EXPECT_FALSE(rows().first()->isEnabled());
    EXPECT_TRUE(favouriteFolders->isEnabled());
    EXPECT_FALSE(favouriteFolders->toolTip().contains(ActionRegistry::comingLaterText()));

    // The folder shown goes to the favourites once.
    w.actionRegistry().trigger(cmd::mi_newfavoritedir);
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().text, QStringLiteral("Felvéve a kedvencek közé: ") + root + QLatin1Char('/'));
    w.actionRegistry().trigger(cmd::mi_newfavoritedir);
    EXPECT_EQ(messages.shown.last().text, QStringLiteral("Már a kedvencek között van: ") + root + QLatin1Char('/'));

    // The submenu offers it, and choosing it lists it in the pane.
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first()->text(), root + QLatin1Char('/'));
    EXPECT_EQ(files->favouriteFolders(), QStringList{root + QLatin1Char('/')});
    QDir(root).mkdir(QStringLiteral("away"));
    pane->changeDir(root + QStringLiteral("/away"), false, true);
    ASSERT_TRUE(listed.wait(5000));
    rows().first()->trigger();
    ASSERT_TRUE(listed.wait(5000));
    EXPECT_EQ(QDir(files->shownFolder()).canonicalPath(), QDir(root).canonicalPath());

    // The new-document submenu holds the main menu's own commands.
    QMenu* newDocuments = w.actionRegistry().actionToPlace(cmd::subnew)->menu();
    ASSERT_NE(newDocuments, nullptr);
    QList<QAction*> made;
    for (QAction* a : newDocuments->actions())
        if (!a->isSeparator())
            made << a;
    EXPECT_EQ(made,
              (QList<QAction*>{w.actionRegistry().actionToPlace(cmd::mi_newtxt), w.actionRegistry().actionToPlace(cmd::mi_newhtml),
                               w.actionRegistry().actionToPlace(cmd::mi_newjs), w.actionRegistry().actionToPlace(cmd::mi_newphp),
                               w.actionRegistry().actionToPlace(cmd::mi_otherpatterns)}));
}

// The desktop's menu of the file selected in the pane; without a selected file (the
// loaded-documents page) the command says it could not.
struct FilePanelFileMenu : FullyComposedWindowTest
{};

TEST_F(FilePanelFileMenu, ShowsTheSelectedFilesMenuOrSaysItCouldNot)
{
    const QString file = dir.filePath(QStringLiteral("b.txt"));
    writeFileBytes(file, "b");
    FileManagerFeature* files = w.features().fileManager;
    QSignalSpy listed(files->pane(), &FileManagerPane::listed);
    files->showPath(file, 0);
    ASSERT_TRUE(listed.wait(5000));

    QStringList offered;
    QTimer::singleShot(100, &w, [&offered] {
        if (QWidget* shown = QApplication::activePopupWidget()) {
            for (QAction* a : shown->actions())
                offered << a->text();
            shown->close();
        }
    });
    w.actionRegistry().trigger(cmd::mishowsystemmenu);
    EXPECT_TRUE(offered.contains(QStringLiteral("Megjelenítés a fájlkezelőben"))) << offered.join(QLatin1Char('|')).toStdString();

    files->panel()->pages()->setCurrentIndex(1);
    messages.shown.clear();
    w.actionRegistry().trigger(cmd::mishowsystemmenu);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text, QStringLiteral("A művelet nem sikerült!"));
}

// A side page asked for by its panel's name and page number comes forward with its panel.
TEST_F(FileManagerWiring, SidePagesOfTheFilePanelComeForwardByNumber)
{
    FileManagerFeature* files = w.features().fileManager;
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(w.messageCentre().showSidePage(QStringLiteral("tool_files"), FilePanel::LoadedPage, true));
    EXPECT_TRUE(files->panelShown());
    EXPECT_EQ(files->panel()->pages()->currentIndex(), int(FilePanel::LoadedPage));
    EXPECT_TRUE(w.messageCentre().showSidePage(QStringLiteral("tool_files"), FilePanel::LocalPage, false));
    EXPECT_EQ(files->panel()->pages()->currentIndex(), int(FilePanel::LocalPage));
    EXPECT_FALSE(w.messageCentre().showSidePage(QStringLiteral("tool_files"), -1, true));
}
