// The file panel in the main window: showing a path, the panel's command, the lock files the
// program made, the loaded-documents list and the commands that copy names to the clipboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include "LocalHttpServer.h"
#include "ComposedWindowTest.h"
#include "TestSupport.h"
#include "app/Composition.h"
#include "documents/DocumentMenuItems.h"
#include "documents/DocumentsFeature.h"
#include "app/EditCommandWiring.h"
#include "platform/InputAndClipboard.h"
#include <QMimeData>
#include <QTest>
#include "app/MainWindow.h"
#include "app/MainWindowCapabilities.h"
#include "app/frame/MessageCentre.h"
#include "editor/lang/LangDefinitions.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/LoadedFiles.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "core/settings/CodeTemplates.h"
#include "core/widgets/RowCopy.h"
#include "editor/control/DocEditor.h"
#include "documents/workspace/DocumentWorkspace.h"
#include "documents/save/RemoteCopies.h"
#include "core/operations/Operations.h"
#include "files/FileManagerFeature.h"
#include "core/jobs/FileJobRunner.h"
#include "files/jobs/ProgramFilesCleanup.h"
#include "files/jobs/UrlDownloads.h"
#include "files/linkcheck/UrlDetailsPage.h"
#include "app/SecondaryWindows.h"
#include "core/windows/PopupWindows.h"
#include "documents/workspace/DocumentDialogs.h"
#include "utils/NumberWords.h"
#include "files/manager/FileListModel.h"
#include "files/manager/FileManagerPane.h"
#include "files/manager/FilePanel.h"

namespace {

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

struct FileManagerWiring : ComposedWindowTest
{};

} // namespace

TEST_F(FileManagerWiring, ShowsAPathAndCopiesTheSelectedNames)
{
    writeFileBytes(root + QStringLiteral("/a.html"), "<p>a</p>");
    writeFileBytes(root + QStringLiteral("/b.txt"), "b");
    writeFileBytes(root + QStringLiteral("/b.txt.lock"), "lock");
    QDir(root).mkdir(QStringLiteral("sub"));
    // A lock file the program made beside a document is never listed.
    w.documents()->locks().own().add(root + QStringLiteral("/b.txt.lock"));

    FileManagerFeature* files = w.features().fileManager;
    ASSERT_NE(files, nullptr);
    QAction* bar = w.actionRegistry().actionToPlace(cmd::mi_filebar);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(ActionRegistry::isComingLater(bar));
    for (ActionId live : std::initializer_list<ActionId>{cmd::tbf2, cmd::tbf3, cmd::tbf4, cmd::tbf5, cmd::mifilerun, cmd::mifilecontent,
                                                         cmd::mi_renamefile, cmd::mi_delfile, cmd::mifileinsertpath, cmd::mifileopencode})
        EXPECT_FALSE(ActionRegistry::isComingLater(w.actionRegistry().actionToPlace(live))) << live.name;
    FileManagerPane* pane = files->pane();
    FilePanel* panel = files->panel();
    EXPECT_EQ(panel->objectName(), "tool_files");
    EXPECT_EQ(panel->pages()->count(), 3);
    EXPECT_FALSE(panel->pages()->isTabEnabled(2));

    // The shared routine shows the path: the panel opens on its first page, the file is current.
    panel->pages()->setCurrentIndex(1);
    QSignalSpy listed(pane, &FileManagerPane::listed);
    w.features().fileManager->showPath(root + QStringLiteral("/b.txt"), 0);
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
    w.actionRegistry().trigger(cmd::mi_fileop1);
    EXPECT_EQ(clipboardText(), QStringLiteral("a.html\nb.txt"));
    w.actionRegistry().trigger(cmd::mi_fileop2);
    EXPECT_EQ(clipboardText(), root + QStringLiteral("/a.html\n") + root + QStringLiteral("/b.txt"));
    w.actionRegistry().trigger(cmd::mi_fileop3);
    const QStringList rows = clipboardText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("a.html|"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("b.txt|"))) << rows[2].toStdString();

    // Page 1: the loaded documents, "caption|path", follow the documents.
    QListWidget* loaded = panel->loadedList();
    ASSERT_GE(w.openDocument(root + QStringLiteral("/a.html")), 0);
    ASSERT_GE(w.openDocument(root + QStringLiteral("/b.txt")), 0);
    ASSERT_EQ(loaded->count(), 2);
    EXPECT_EQ(loaded->item(0)->text(), QStringLiteral("a.html|") + root + QStringLiteral("/a.html"));
    panel->pages()->setCurrentIndex(1);
    loaded->item(0)->setSelected(true);
    loaded->item(1)->setSelected(true);
    w.actionRegistry().trigger(cmd::mi_fileop1);
    EXPECT_EQ(clipboardText(), QStringLiteral("a.html\nb.txt"));
    w.actionRegistry().trigger(cmd::mi_fileop2);
    EXPECT_EQ(clipboardText(), root + QStringLiteral("/a.html\n") + root + QStringLiteral("/b.txt"));
    EXPECT_EQ(panel->itemPath(1), root + QStringLiteral("/a.html"));

    // The copy popup of every grid and list reaches the pane's grid (without its hidden
    // columns) and the loaded-documents list.
    DocumentsFeature documentsFeature(w.capabilities(), *w.documents());
    CopyPopupFilter* popups = documentsFeature.contributeMenus(*w.features().contextMenus)->copyPopups();
    popups->copy(pane->grid(), RowCopyScope::All);
    const QString gridCopy = w.editorAt(-1)->text();
    EXPECT_TRUE(gridCopy.contains(QStringLiteral("Név|Módosítva|Méret|Típus"))) << gridCopy.toStdString();
    EXPECT_TRUE(gridCopy.contains(QStringLiteral("a.html|")));
    EXPECT_FALSE(gridCopy.contains(QStringLiteral("isdirectory")));
    popups->copy(loaded, RowCopyScope::All);
    EXPECT_TRUE(w.editorAt(-1)->text().startsWith(QStringLiteral("a.html|") + root));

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
    e->setText(QStringLiteral("first line\nsecond line\n"));
    e->selectRange(0, 5);
    const QString text = e->text();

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
    EXPECT_EQ(e->text(), text);
    EXPECT_EQ(e->selectedText(), QStringLiteral("first"));
}

TEST_F(FileManagerWiring, APictureMovedInTheBackgroundReplacesItsTargetOnlyOnceItIsThere)
{
    FileManagerFeature* files = w.features().fileManager;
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
    const QString text = w.editorAt(-1)->text();
    const QString wrapped = CodeTemplates::wrapped(QStringLiteral("\r\nvar x = 1;\r\n"), nrv::codeTemplates().templateBody(45));
    EXPECT_TRUE(text.contains(wrapped)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("plain á"))) << text.toStdString();
    EXPECT_FALSE(wrapped.startsWith(QStringLiteral("\r\n"))); // the template has an opening tag
}

TEST_F(FileManagerWiring, CurrentFileShowsTheDocumentOrTheRemoteFolderOfAWorkingCopy)
{
    writeFileBytes(root + QStringLiteral("/a.html"), "<p>a</p>");
    QDir(root).mkdir(QStringLiteral("sub"));
    FileManagerPane* pane = w.features().fileManager->pane();
    QSignalSpy listed(pane, &FileManagerPane::listed);

    // A saved document: its own file is current in its folder.
    ASSERT_GE(w.openDocument(root + QStringLiteral("/a.html")), 0);
    w.features().fileManager->showCurrentFile(Qt::NoModifier);
    ASSERT_TRUE(listed.wait(5000));
    EXPECT_EQ(pane->currentFolder(), root);
    EXPECT_EQ(pane->model()->entry(pane->grid()->currentIndex().row())->name, "a.html");

    // A selected "/sub" that is no absolute place is taken from the document's folder.
    w.editorAt(-1)->setText(QStringLiteral("/sub"));
    w.editorAt(-1)->selectAll();
    w.features().fileManager->showCurrentFile(Qt::NoModifier);
    ASSERT_TRUE(listed.wait(5000));
    EXPECT_EQ(pane->currentFolder(), root + QStringLiteral("/sub"));

    // A working copy of a remote file names its site's folder; without remote sites that says
    // it comes later and the pane stays. Ctrl shows the local copy.
    const QString copy = RemoteCopies::folder() + QStringLiteral("joe@example.org/site/p.html");
    QDir().mkpath(QFileInfo(copy).path());
    writeFileBytes(copy, "<p>p</p>");
    ASSERT_GE(w.openDocument(copy), 0);
    messages.shown.clear();
    w.features().fileManager->showCurrentFile(Qt::NoModifier);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.startsWith(QStringLiteral("joe@example.org:/site/")))
        << messages.shown.first().text.toStdString();
    EXPECT_EQ(pane->currentFolder(), root + QStringLiteral("/sub"));
    w.features().fileManager->showCurrentFile(Qt::ControlModifier);
    ASSERT_TRUE(listed.wait(5000));
    EXPECT_EQ(pane->currentFolder(), QFileInfo(copy).path());
}

TEST_F(FileManagerWiring, ProgramFilesMaintenanceDropsMissingReopenEntriesAndEmptyBackupFolders)
{
    EXPECT_EQ(ProgramFilesCleanup::flagsOf({true, false, true, false}), QStringLiteral("101011111"));
    EXPECT_EQ(ProgramFilesCleanup::flagsOf({}), QStringLiteral("111111111"));

    const QString kept = writeFileBytes(root + QStringLiteral("/kept.txt"), "k");
    ReopenMenus& reopen = w.documents()->reopen();
    reopen.list().setEntries({root + QStringLiteral("/gone.txt"), kept});
    const QString backups = root + QStringLiteral("/backups");
    QDir().mkpath(backups + QStringLiteral("/empty"));
    writeFileBytes(backups + QStringLiteral("/full/copy.txt"), "c");
    settings.values[Setting::BackupDir] = backups;

    auto* cleanup = w.findChild<ProgramFilesCleanup*>();
    ASSERT_NE(cleanup, nullptr);
    QAction* command = w.actionRegistry().actionToPlace(cmd::mi_programfilescleaning);
    ASSERT_TRUE(command->isEnabled());
    cleanup->run(ProgramFilesCleanup::flagsOf({false, false, true, true}));
    // Disabled while the job runs, so that two cleanups never overlap.
    EXPECT_FALSE(command->isEnabled());
    ASSERT_TRUE(w.features().fileManager->jobs().waitForWorkers(5000));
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

TEST_F(FileManagerWiring, ProgramFilesMaintenanceClosesMissingLoadedFilesAsTheirTabsWould)
{
    const QString plain = writeFileBytes(root + QStringLiteral("/plain.txt"), "p");
    const QString edited = writeFileBytes(root + QStringLiteral("/edited.txt"), "e");
    const QString kept = writeFileBytes(root + QStringLiteral("/kept.txt"), "k");
    for (const QString& f : {plain, edited, kept})
        w.documents()->opener().openFile(f);
    ASSERT_EQ(w.documents()->documents().count(), 3);
    w.documents()->documents().find(edited)->editor()->append(QStringLiteral(" changed"));
    QFile::remove(plain);
    QFile::remove(edited);

    // The user keeps the changed one (Cancel on the save question): its text stays open.
    messages.answer = Answer::Cancel;
    auto* cleanup = w.findChild<ProgramFilesCleanup*>();
    cleanup->run(ProgramFilesCleanup::flagsOf({false, true, false, false}));
    ASSERT_TRUE(w.features().fileManager->jobs().waitForWorkers(5000));
    EXPECT_EQ(w.documents()->documents().find(plain), nullptr);
    ASSERT_NE(w.documents()->documents().find(edited), nullptr);
    EXPECT_TRUE(w.documents()->documents().find(edited)->isModified());
    EXPECT_NE(w.documents()->documents().find(kept), nullptr);
    EXPECT_FALSE(loadedFileList().contains(plain));
    EXPECT_TRUE(loadedFileList().contains(edited));
}

TEST_F(FileManagerWiring, AddressesAreFetchedInTheBackgroundIntoDocuments)
{
    LocalHttpServer server;
    server.put(QStringLiteral("/page.html"), "<p>hello</p>");
    UrlDownloads& downloads = w.features().fileManager->downloads();
    QSignalSpy done(&downloads, &UrlDownloads::finished);

    downloads.openAsDocument(server.url(QStringLiteral("/page.html")), QStringLiteral("page.html"), true);
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(done.last().at(0).toBool());
    ASSERT_NE(w.documents()->tabs().editor(-1), nullptr);
    EXPECT_EQ(w.documents()->tabs().editor(-1)->text(), server.url(QStringLiteral("/page.html")) + QStringLiteral("\n<p>hello</p>"));

    // The download worker: a log line, then the file's text as a new document.
    const QString target = root + QStringLiteral("/saved.html");
    downloads.downloadAndOpen(server.url(QStringLiteral("/page.html")), target);
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(readFileBytes(target), QByteArray("<p>hello</p>"));
    const int tabs = w.documents()->tabs().count();
    EXPECT_EQ(w.documents()->tabs().editor(-1)->text(), QStringLiteral("<p>hello</p>"));
    const auto logged = [&](const QString& line) {
        return std::any_of(messages.shown.begin(), messages.shown.end(),
                           [&](const FakeMessages::Entry& e) { return e.text.contains(line); });
    };
    EXPECT_TRUE(logged(QStringLiteral(" > ") + target + QStringLiteral(" (") + sizeToText(0, 12) + QLatin1Char(')')));

    // A failed download opens nothing and its line says so.
    downloads.downloadAndOpen(server.url(QStringLiteral("/gone")), root + QStringLiteral("/gone.html"));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_FALSE(done.last().at(0).toBool());
    EXPECT_EQ(w.documents()->tabs().count(), tabs);
    EXPECT_TRUE(logged(QStringLiteral("[X] ")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/gone.html")));

    // A picture is saved but not opened as text, and the user is told why.
    server.put(QStringLiteral("/logo.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "image/png");
    downloads.downloadAndOpen(server.url(QStringLiteral("/logo.png")), root + QStringLiteral("/logo.png"));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(done.last().at(0).toBool());
    EXPECT_EQ(readFileBytes(root + QStringLiteral("/logo.png")).size(), 16);
    EXPECT_EQ(w.documents()->tabs().count(), tabs);
    EXPECT_TRUE(logged(QStringLiteral("image/png")));
}

namespace {
// The save dialog answers with a name set beforehand and records what it offered.
struct ChosenName : DocumentDialogs
{
    QString name, offered;
    QStringList chooseFilesToOpen(const QString&) override { return {}; }
    QString chooseSaveName(const QString&, const QString& proposed, const QString&, int&) override
    {
        offered = proposed;
        return name;
    }
    bool askKey(const QString&, QString&) override { return false; }
};
} // namespace

TEST_F(FileManagerWiring, AddressDetailsPageShowsEachTabsTextAndOpensOrSavesIt)
{
    LocalHttpServer server;
    server.put(QStringLiteral("/dir/page.html"), "\n<p>hello</p>", "text/html");
    const QString address = server.url(QStringLiteral("/dir/page.html"));
    UrlDetailsPage* page = w.features().addressDetails;
    ASSERT_NE(page, nullptr);
    QSignalSpy loaded(page, &UrlDetailsPage::loaded);

    page->show(address, QStringLiteral("URL adatai (") + address + u')');
    ASSERT_TRUE(loaded.wait(10000));
    QWidget* popup = w.secondaryWindows().popups().window();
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
    w.documents()->setDialogs(dialogs);
    QSignalSpy done(&w.features().fileManager->downloads(), &UrlDownloads::finished);
    popup->findChild<QPushButton*>(QStringLiteral("btn_linkcontrol3"))->click();
    EXPECT_EQ(dialogs.offered, QStringLiteral("page.html"));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(readFileBytes(dialogs.name), QByteArray("\n<p>hello</p>"));
    ASSERT_NE(w.documents()->tabs().editor(-1), nullptr);
    EXPECT_EQ(w.documents()->tabs().editor(-1)->text(), QStringLiteral("\n<p>hello</p>"));

    // "Megnyitás": the caption and the shown text as a new document; the window closes.
    page->show(address, QStringLiteral("URL adatai (x)"));
    ASSERT_TRUE(loaded.wait(10000));
    popup->findChild<QPushButton*>(QStringLiteral("btn_linkcontrol2"))->click();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(w.documents()->tabs().editor(-1)->text().startsWith(QStringLiteral("URL adatai (x)")));
    EXPECT_TRUE(w.documents()->tabs().editor(-1)->text().endsWith(QStringLiteral("<p>hello</p>")));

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
