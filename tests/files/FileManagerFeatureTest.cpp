// The file panel over a window host: showing a path, the panel's command, the lock files the
// program made, the loaded-documents list and the commands that copy names to the clipboard;
// moving in the background, the current file, the program files' maintenance and the addresses
// fetched into documents or shown in the popup window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include "FileManagerHostTest.h"
#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "core/LoadedFiles.h"
#include "core/commands/CommandIds.h"
#include "core/jobs/FileJobRunner.h"
#include "core/operations/Operations.h"
#include "core/widgets/RowCopy.h"
#include "documents/DocumentMenuItems.h"
#include "documents/DocumentsFeature.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/save/RemoteCopies.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "files/jobs/UrlDownloads.h"
#include "files/manager/FileListModel.h"
#include "files/manager/FileManagerPane.h"
#include "editor/control/TextBuffer.h"
#include "files/manager/FilePanel.h"
#include "files/manager/LoadedDocumentsList.h"
#include "utils/NumberWords.h"

namespace {
QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

using FileManagerFeatureTest = FileManagerHostTest;
} // namespace

TEST_F(FileManagerFeatureTest, ShowsAPathAndCopiesTheSelectedNames)
{
    writeFileBytes(root + QStringLiteral("/a.html"), "<p>a</p>");
    writeFileBytes(root + QStringLiteral("/b.txt"), "b");
    writeFileBytes(root + QStringLiteral("/b.txt.lock"), "lock");
    QDir(root).mkdir(QStringLiteral("sub"));
    // A lock file the program made beside a document is never listed.
    host.documents().locks().own().add(root + QStringLiteral("/b.txt.lock"));

    QAction* bar = action(cmd::mi_filebar);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(ActionRegistry::isComingLater(bar));
    for (ActionId live : {cmd::tbf2, cmd::tbf3, cmd::tbf4, cmd::tbf5, cmd::mifilerun, cmd::mifilecontent, cmd::mi_renamefile,
                          cmd::mi_delfile, cmd::mifileinsertpath, cmd::mifileopencode})
        EXPECT_FALSE(host.registry.isComingLater(live)) << live.name;
    FileManagerPane* pane = files->pane();
    FilePanel* panel = files->panel();
    EXPECT_EQ(panel->objectName(), "tool_files");
    EXPECT_EQ(panel->pages()->count(), 3);
    EXPECT_FALSE(panel->pages()->isTabEnabled(2));

    // The shared routine shows the path: the panel opens on its first page, the file is current.
    panel->pages()->setCurrentIndex(1);
    QSignalSpy listed(pane, &FileManagerPane::listed);
    files->showPath(root + QStringLiteral("/b.txt"), 0);
    ASSERT_TRUE(listed.wait(5000));
    EXPECT_TRUE(bar->isChecked());
    EXPECT_EQ(panel->pages()->currentIndex(), 0);
    EXPECT_EQ(pane->currentFolder(), root);
    EXPECT_EQ(pane->model()->entry(pane->grid()->currentIndex().row())->name, "b.txt");
    QStringList names;
    for (const FileEntry& e : pane->model()->entries())
        names << e.name;
    EXPECT_EQ(names, QStringList({"..", "sub", "a.html", "b.txt"}));

    // Page 0: the selected files without and with their folder, and the selected rows.
    pane->grid()->selectionModel()->select(pane->model()->index(2, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    action(cmd::mi_fileop1)->trigger();
    EXPECT_EQ(clipboardText(), QStringLiteral("a.html\nb.txt"));
    action(cmd::mi_fileop2)->trigger();
    EXPECT_EQ(clipboardText(), root + QStringLiteral("/a.html\n") + root + QStringLiteral("/b.txt"));
    action(cmd::mi_fileop3)->trigger();
    const QStringList rows = clipboardText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("a.html|"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("b.txt|"))) << rows[2].toStdString();

    // Page 1: the loaded documents, "caption|path", follow the documents.
    QListWidget* loaded = panel->loadedList();
    ASSERT_GE(host.openTab(root + QStringLiteral("/a.html")), 0);
    ASSERT_GE(host.openTab(root + QStringLiteral("/b.txt")), 0);
    ASSERT_EQ(loaded->count(), 2);
    EXPECT_EQ(loaded->item(0)->text(), QStringLiteral("a.html|") + root + QStringLiteral("/a.html"));
    panel->pages()->setCurrentIndex(1);
    loaded->item(0)->setSelected(true);
    loaded->item(1)->setSelected(true);
    action(cmd::mi_fileop1)->trigger();
    EXPECT_EQ(clipboardText(), QStringLiteral("a.html\nb.txt"));
    action(cmd::mi_fileop2)->trigger();
    EXPECT_EQ(clipboardText(), root + QStringLiteral("/a.html\n") + root + QStringLiteral("/b.txt"));
    EXPECT_EQ(panel->itemPath(1), root + QStringLiteral("/a.html"));

    // The copy popup of every grid and list reaches the pane's grid (without its hidden
    // columns) and the loaded-documents list.
    DocumentsFeature documentsFeature(host, host.documents());
    ContextMenuHost menus(&host.window, host.registry, host.activeDocument());
    CopyPopupFilter* popups = documentsFeature.contributeMenus(menus)->copyPopups();
    popups->copy(pane->grid(), RowCopyScope::All);
    const QString gridCopy = host.editorAt(-1)->buffer().text();
    EXPECT_TRUE(gridCopy.contains(QStringLiteral("Név|Módosítva|Méret|Típus"))) << gridCopy.toStdString();
    EXPECT_TRUE(gridCopy.contains(QStringLiteral("a.html|")));
    EXPECT_FALSE(gridCopy.contains(QStringLiteral("isdirectory")));
    popups->copy(loaded, RowCopyScope::All);
    EXPECT_TRUE(host.editorAt(-1)->buffer().text().startsWith(QStringLiteral("a.html|") + root));

    // A missing place says so and leaves the pane where it was, on its first page.
    messages.shown.clear();
    files->showPath(QStringLiteral("/nonexistent/x"), 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text, QStringLiteral("A következő hely nem található:\r\n/nonexistent/x"));
    EXPECT_EQ(panel->pages()->currentIndex(), 0);
    EXPECT_EQ(pane->currentFolder(), root);

    // The command hides the panel and shows it again.
    bar->trigger();
    EXPECT_TRUE(panel->isHidden());
    bar->trigger();
    EXPECT_FALSE(panel->isHidden());
}

TEST_F(FileManagerFeatureTest, APictureMovedInTheBackgroundReplacesItsTargetOnlyOnceItIsThere)
{
    const QString picture = root + QStringLiteral("/download.png");
    const QString target = root + QStringLiteral("/kep.png");
    writeFileBytes(picture, "new picture");
    writeFileBytes(target, "old picture");
    QList<bool> heard;
    QSignalSpy listed(files->pane(), &FileManagerPane::listed);
    files->moveInBackground(picture, target, [&heard](bool moved) { heard << moved; });
    ASSERT_TRUE(files->jobs().waitForWorkers(5000));
    EXPECT_EQ(heard, QList<bool>{true});
    EXPECT_EQ(readFileBytes(target), "new picture");
    EXPECT_FALSE(QFileInfo::exists(picture));
    // The pane shows the moved file.
    ASSERT_TRUE(!listed.isEmpty() || listed.wait(5000));
    EXPECT_EQ(files->pane()->currentFolder(), root);
    EXPECT_EQ(files->pane()->model()->entry(files->pane()->grid()->currentIndex().row())->name, "kep.png");

    // A move that cannot happen keeps the target whole and is said at the error level.
    heard.clear();
    files->moveInBackground(root + QStringLiteral("/gone.png"), target, [&heard](bool moved) { heard << moved; });
    ASSERT_TRUE(files->jobs().waitForWorkers(5000));
    EXPECT_EQ(heard, QList<bool>{false});
    EXPECT_EQ(readFileBytes(target), "new picture");
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().level, int(MessageLevel::Error));
    EXPECT_TRUE(messages.shown.last().text.contains(target));
}

TEST_F(FileManagerFeatureTest, CurrentFileShowsTheDocumentOrTheRemoteFolderOfAWorkingCopy)
{
    writeFileBytes(root + QStringLiteral("/a.html"), "<p>a</p>");
    QDir(root).mkdir(QStringLiteral("sub"));
    FileManagerPane* pane = files->pane();
    QSignalSpy listed(pane, &FileManagerPane::listed);

    // A saved document: its own file is current in its folder.
    ASSERT_GE(host.openTab(root + QStringLiteral("/a.html")), 0);
    files->showCurrentFile(Qt::NoModifier);
    ASSERT_TRUE(listed.wait(5000));
    EXPECT_EQ(pane->currentFolder(), root);
    EXPECT_EQ(pane->model()->entry(pane->grid()->currentIndex().row())->name, "a.html");

    // A selected "/sub" that is no absolute place is taken from the document's folder.
    host.editorAt(-1)->buffer().setText(QStringLiteral("/sub"));
    host.editorAt(-1)->selectAll();
    files->showCurrentFile(Qt::NoModifier);
    ASSERT_TRUE(listed.wait(5000));
    EXPECT_EQ(pane->currentFolder(), root + QStringLiteral("/sub"));

    // A working copy of a remote file names its site's folder; without remote sites that says
    // it comes later and the pane stays. Ctrl shows the local copy.
    const QString copy = RemoteCopies::folder() + QStringLiteral("joe@example.org/site/p.html");
    QDir().mkpath(QFileInfo(copy).path());
    writeFileBytes(copy, "<p>p</p>");
    ASSERT_GE(host.openTab(copy), 0);
    messages.shown.clear();
    files->showCurrentFile(Qt::NoModifier);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.startsWith(QStringLiteral("joe@example.org:/site/")))
        << messages.shown.first().text.toStdString();
    EXPECT_EQ(pane->currentFolder(), root + QStringLiteral("/sub"));
    files->showCurrentFile(Qt::ControlModifier);
    ASSERT_TRUE(listed.wait(5000));
    EXPECT_EQ(pane->currentFolder(), QFileInfo(copy).path());
}

TEST_F(FileManagerFeatureTest, ProgramFilesMaintenanceDropsMissingReopenEntriesAndEmptyBackupFolders)
{
    EXPECT_EQ(ProgramFilesCleanup::flagsOf({true, false, true, false}), QStringLiteral("101011111"));
    EXPECT_EQ(ProgramFilesCleanup::flagsOf({}), QStringLiteral("111111111"));

    const QString kept = writeFileBytes(root + QStringLiteral("/kept.txt"), "k");
    ReopenMenus& reopen = host.documents().reopen();
    reopen.list().setEntries({root + QStringLiteral("/gone.txt"), kept});
    const QString backups = root + QStringLiteral("/backups");
    QDir().mkpath(backups + QStringLiteral("/empty"));
    writeFileBytes(backups + QStringLiteral("/full/copy.txt"), "c");
    settings.values[Setting::BackupDir] = backups;

    QAction* command = action(cmd::mi_programfilescleaning);
    ASSERT_TRUE(command->isEnabled());
    cleanup.run(ProgramFilesCleanup::flagsOf({false, false, true, true}));
    // Disabled while the job runs, so that two cleanups never overlap.
    EXPECT_FALSE(command->isEnabled());
    ASSERT_TRUE(files->jobs().waitForWorkers(5000));
    EXPECT_TRUE(command->isEnabled());
    EXPECT_EQ(reopen.list().entries(), QStringList{kept});
    EXPECT_FALSE(QFileInfo::exists(backups + QStringLiteral("/empty")));
    EXPECT_TRUE(QFileInfo::exists(backups + QStringLiteral("/full/copy.txt")));
    // Listed among the operations under its group, with what it removed as its log.
    const auto listed = nrv::operations().entries();
    const auto it = std::find_if(listed.begin(), listed.end(), [](const Operations::Entry& e) {
        return e.group == QStringLiteral("Programállományok") && e.caption == QStringLiteral("Program állományok karbantartása");
    });
    ASSERT_NE(it, listed.end());
    EXPECT_FALSE(it->running);
    EXPECT_TRUE(it->resultText.contains(QStringLiteral("gone.txt")));
}

TEST_F(FileManagerFeatureTest, ProgramFilesMaintenanceClosesMissingLoadedFilesAsTheirTabsWould)
{
    const QString plain = writeFileBytes(root + QStringLiteral("/plain.txt"), "p");
    const QString edited = writeFileBytes(root + QStringLiteral("/edited.txt"), "e");
    const QString kept = writeFileBytes(root + QStringLiteral("/kept.txt"), "k");
    for (const QString& f : {plain, edited, kept})
        host.documents().opener().openFile(f);
    ASSERT_EQ(host.documents().documents().count(), 3);
    host.documents().documents().find(edited)->editor()->buffer().append(QStringLiteral(" changed"));
    QFile::remove(plain);
    QFile::remove(edited);

    // The user keeps the changed one (Cancel on the save question): its text stays open.
    messages.answer = Answer::Cancel;
    cleanup.run(ProgramFilesCleanup::flagsOf({false, true, false, false}));
    ASSERT_TRUE(files->jobs().waitForWorkers(5000));
    EXPECT_EQ(host.documents().documents().find(plain), nullptr);
    ASSERT_NE(host.documents().documents().find(edited), nullptr);
    EXPECT_TRUE(host.documents().documents().find(edited)->isModified());
    EXPECT_NE(host.documents().documents().find(kept), nullptr);
    EXPECT_FALSE(loadedFileList().contains(plain));
    EXPECT_TRUE(loadedFileList().contains(edited));
}

TEST_F(FileManagerFeatureTest, AddressesAreFetchedInTheBackgroundIntoDocuments)
{
    LocalHttpServer server;
    server.put(QStringLiteral("/page.html"), "<p>hello</p>");
    UrlDownloads& downloads = files->downloads();
    QSignalSpy done(&downloads, &UrlDownloads::finished);

    downloads.openAsDocument(server.url(QStringLiteral("/page.html")), QStringLiteral("page.html"), true);
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(done.last().at(0).toBool());
    ASSERT_NE(host.documents().tabs().editor(-1), nullptr);
    EXPECT_EQ(host.documents().tabs().editor(-1)->buffer().text(),
              server.url(QStringLiteral("/page.html")) + QStringLiteral("\n<p>hello</p>"));

    // The download worker: a log line, then the file's text as a new document.
    const QString target = root + QStringLiteral("/saved.html");
    downloads.downloadAndOpen(server.url(QStringLiteral("/page.html")), target);
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(readFileBytes(target), QByteArray("<p>hello</p>"));
    const int tabs = host.documents().tabs().count();
    EXPECT_EQ(host.documents().tabs().editor(-1)->buffer().text(), QStringLiteral("<p>hello</p>"));
    const auto logged = [&](const QString& line) {
        return std::any_of(messages.shown.begin(), messages.shown.end(),
                           [&](const FakeMessages::Entry& e) { return e.text.contains(line); });
    };
    EXPECT_TRUE(logged(QStringLiteral(" > ") + target + QStringLiteral(" (") + sizeToText(0, 12) + QLatin1Char(')')));

    // A failed download opens nothing and its line says so.
    downloads.downloadAndOpen(server.url(QStringLiteral("/gone")), root + QStringLiteral("/gone.html"));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_FALSE(done.last().at(0).toBool());
    EXPECT_EQ(host.documents().tabs().count(), tabs);
    EXPECT_TRUE(logged(QStringLiteral("[X] ")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/gone.html")));

    // A picture is saved but not opened as text, and the user is told why.
    server.put(QStringLiteral("/logo.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "image/png");
    downloads.downloadAndOpen(server.url(QStringLiteral("/logo.png")), root + QStringLiteral("/logo.png"));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(done.last().at(0).toBool());
    EXPECT_EQ(readFileBytes(root + QStringLiteral("/logo.png")).size(), 16);
    EXPECT_EQ(host.documents().tabs().count(), tabs);
    EXPECT_TRUE(logged(QStringLiteral("image/png")));
}

TEST_F(FileManagerFeatureTest, AddressDetailsPageShowsEachTabsTextAndOpensOrSavesIt)
{
    LocalHttpServer server;
    server.put(QStringLiteral("/dir/page.html"), "\n<p>hello</p>", "text/html");
    const QString address = server.url(QStringLiteral("/dir/page.html"));
    UrlDetailsPage* page = &addressDetails;
    QSignalSpy loaded(page, &UrlDetailsPage::loaded);

    page->show(address, QStringLiteral("URL adatai (") + address + u')');
    ASSERT_TRUE(loaded.wait(10000));
    QWidget* popup = popups.window();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    auto* memo = popup->findChild<QPlainTextEdit*>(QStringLiteral("pg2memo"));
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("Content-Type: text/html"))) << memo->toPlainText().toStdString();

    // The content tab: the body without its leading empty line.
    popup->findChild<QTabBar*>(QStringLiteral("tab_linkcontrol"))->setCurrentIndex(UrlDetailsPage::Content);
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("<p>hello</p>"));

    // "Mentés": the address's last part is offered, then the download worker saves and opens it.
    ChosenName dialogs;
    dialogs.name = root + QStringLiteral("/saved.html");
    host.documents().setDialogs(dialogs);
    QSignalSpy done(&files->downloads(), &UrlDownloads::finished);
    popup->findChild<QPushButton*>(QStringLiteral("btn_linkcontrol3"))->click();
    EXPECT_EQ(dialogs.offered, QStringLiteral("page.html"));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(readFileBytes(dialogs.name), QByteArray("\n<p>hello</p>"));
    ASSERT_NE(host.documents().tabs().editor(-1), nullptr);
    EXPECT_EQ(host.documents().tabs().editor(-1)->buffer().text(), QStringLiteral("\n<p>hello</p>"));

    // "Megnyitás": the caption and the shown text as a new document; the window closes.
    page->show(address, QStringLiteral("URL adatai (x)"));
    ASSERT_TRUE(loaded.wait(10000));
    popup->findChild<QPushButton*>(QStringLiteral("btn_linkcontrol2"))->click();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(host.documents().tabs().editor(-1)->buffer().text().startsWith(QStringLiteral("URL adatai (x)")));
    EXPECT_TRUE(host.documents().tabs().editor(-1)->buffer().text().endsWith(QStringLiteral("<p>hello</p>")));

    // A failed request shows an empty text.
    page->show(server.url(QStringLiteral("/missing")), QStringLiteral("URL adatai"));
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_TRUE(memo->toPlainText().isEmpty());
}

TEST(UrlDetailsPageText, SortsAndDropsLeadingEmptyLinesAndProposesTheLastPathPart)
{
    EXPECT_EQ(UrlDetailsPage::shownText(QStringLiteral("\r\n\r\nb: 2\r\na: 1"), false), QStringLiteral("b: 2\na: 1"));
    EXPECT_EQ(UrlDetailsPage::shownText(QStringLiteral("b: 2\r\n\r\na: 1"), true), QStringLiteral("a: 1\nb: 2"));
    EXPECT_EQ(UrlDetailsPage::proposedFileName(QStringLiteral("https://example.org/a/b/pic.png?x=1")), QStringLiteral("pic.png"));
    EXPECT_EQ(UrlDetailsPage::proposedFileName(QStringLiteral("https://example.org/")), QString());
}

// The hidden file panel answers without its contents (no folder, no selection, the local page in
// front); a page chosen meanwhile, as a workspace does, and the documents opened meanwhile are
// there once it is made.
TEST_F(FileManagerFeatureTest, FilePanelAnswersWithoutItsContentsAndTakesWhatCameMeanwhile)
{
    FilePanel* panel = files->panel();
    const QString file = root + QStringLiteral("/a.txt");
    writeFileBytes(file, "x");
    ASSERT_GE(host.openTab(file), 0);
    EXPECT_TRUE(files->localPageInFront());
    EXPECT_TRUE(files->shownFolder().isEmpty());
    EXPECT_TRUE(files->selectedLocalFiles().isEmpty());
    EXPECT_TRUE(files->localWorkDir().isEmpty());
    files->stop();
    panel->setCurrentPage(FilePanel::LoadedPage);
    EXPECT_FALSE(files->localPageInFront());
    EXPECT_FALSE(panel->contentsMade());

    host.window.show();
    action(cmd::mi_filebar)->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(panel->contentsMade());
    EXPECT_EQ(panel->pages()->currentIndex(), FilePanel::LoadedPage);
    ASSERT_EQ(panel->loadedList()->count(), 1);
    EXPECT_EQ(LoadedDocumentsList::entryPart(panel->loadedList()->item(0)->text(), true), file);
}
