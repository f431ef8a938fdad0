// The tools and system commands: host names ping accepts, the command window's runs, the
// look-up addresses and the program files the show commands open.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "MadeCommands.h"
#include "utils/CodePageList.h"
#include "FakeLauncher.h"
#include "TestFiles.h"
#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/PendingDeletions.h"
#include "core/ProgramFolders.h"
#include "core/capabilities/ComponentDownloads.h"
#include "core/capabilities/ShownTips.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"
#include "tools/linkcheck/LinkCheckPanel.h"
#include "tools/system/BreakGame.h"
#include "tools/system/CommandWindow.h"
#include "tools/system/SystemFeature.h"
#include "tools/system/SystemTools.h"

TEST(SystemToolsTest, ping_host_OnlyHostNamesAndAddresses)
{
    for (const char* refused : {"-f", "a b", "host;rm", "", "-c1 x", "a..b", "-x.org", "x-.org", "$(id)", "ex\nample.org"})
        EXPECT_FALSE(systemtools::isPingableHost(QString::fromLatin1(refused))) << refused;
    for (const char* accepted : {"example.org", "127.0.0.1", "localhost", "::1", "a-b.example.org.", "xn--bcher-kva.example"})
        EXPECT_TRUE(systemtools::isPingableHost(QString::fromLatin1(accepted))) << accepted;
}

TEST(SystemToolsTest, CommandLinesAddressesAndHistory)
{
    EXPECT_EQ(systemtools::consoleCommand(QStringLiteral("/bin/sh -c"), QStringLiteral("ls 'a b'; echo x")),
              (QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("ls 'a b'; echo x")}));
    EXPECT_TRUE(systemtools::consoleCommand(QString(), QStringLiteral("ls")).isEmpty());
    EXPECT_EQ(systemtools::commandHeader(QStringLiteral("/tmp"), QStringLiteral("ls")),
              QStringLiteral("[ /tmp> ls ] ") + QString(85, QLatin1Char('*')));
    QStringList history{QStringLiteral("b")};
    systemtools::addToHistory(history, QStringLiteral("a"));
    systemtools::addToHistory(history, QStringLiteral("b"));
    EXPECT_EQ(history, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    systemtools::moveToTop(history, QStringLiteral("b"));
    EXPECT_EQ(history, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_TRUE(systemtools::domainLookupAddress(QStringLiteral("a b.hu")).isEmpty());
    EXPECT_TRUE(systemtools::domainLookupAddress(QStringLiteral("example.org")).contains(QStringLiteral("example.org")));
    EXPECT_TRUE(systemtools::webSearchAddress(QStringLiteral("a&b\n")).contains(QStringLiteral("a%26b")));
    EXPECT_FALSE(systemtools::webSearchAddress(QStringLiteral("a&b\n")).contains(QStringLiteral("%0A")));
}

TEST(SystemToolsTest, CommandWindowRunsInItsFolderUnderAHeader)
{
    TempProgramFolder folder;
    FakeSettings settings;
    settings.values[Setting::CMDLineCommandPrefix] = QStringLiteral("/bin/sh -c");
    CommandWindow window;
    QSignalSpy done(&window, &CommandWindow::commandFinished);
    EXPECT_FALSE(window.isRunning());
    EXPECT_EQ(window.findChild<QProcess*>(), nullptr); // made for the first command
    window.folderBox()->setEditText(QStringLiteral("/tmp"));
    for (int run = 0; run < 2; ++run) {
        window.commandBox()->setEditText(QStringLiteral("printf 'a\\nb'"));
        ASSERT_TRUE(window.runCommand());
        ASSERT_TRUE(done.wait(10000));
    }
    const QString header = QStringLiteral("[ /tmp> printf 'a\\nb' ] ") + QString(85, QLatin1Char('*'));
    EXPECT_EQ(window.output()->toPlainText(), header + QStringLiteral("\na\nb\n") + header + QStringLiteral("\na\nb"));
    EXPECT_EQ(window.commandBox()->count(), 1);
    EXPECT_EQ(window.folderBox()->count(), 1);
    // A command that prints nothing still leaves its header; an empty one does nothing.
    window.clearOutput();
    window.commandBox()->setEditText(QStringLiteral("true"));
    ASSERT_TRUE(window.runCommand());
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(window.output()->toPlainText(), QStringLiteral("[ /tmp> true ] ") + QString(85, QLatin1Char('*')) + QLatin1Char('\n'));
    window.commandBox()->setEditText(QStringLiteral("  "));
    EXPECT_FALSE(window.runCommand());
    // Without a folder the first run takes the data folder.
    CommandWindow fresh;
    QSignalSpy freshDone(&fresh, &CommandWindow::commandFinished);
    fresh.commandBox()->setEditText(QStringLiteral("pwd"));
    ASSERT_TRUE(fresh.runCommand());
    ASSERT_TRUE(freshDone.wait(10000));
    EXPECT_FALSE(fresh.folderBox()->currentText().isEmpty());
}

namespace {
// The system commands in a window, with their fakes and a program folder.
struct SystemFixture
{
    explicit SystemFixture(SystemFeature::Links links = {}) : feature(&window, built(), document, opener, help, std::move(links)) {}
    ActionRegistry& built()
    {
        actions.build(&window, ActionRegistry::defaultTable());
        return actions;
    }

    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow window;
    ActionRegistry actions;
    FakeDocument document;
    FakeOpener opener;
    FakeHelp help;
    SystemFeature feature;
};
} // namespace

TEST(SystemToolsTest, ShowCommandsWriteMissingListsAndOpenProgramFiles)
{
    SystemFixture f({.builtinList = [](const QString& name) {
        return name == QStringLiteral("codepage.lst") ? CodePageList::builtinLines() : QStringList();
    }});
    f.actions.trigger(cmd::mi_showcodepage);
    const QString codepages = f.folder.file(QStringLiteral("Patterns/codepage.lst"));
    EXPECT_EQ(f.opener.opened, QStringList{codepages});
    QFile list(codepages);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().contains("65001 |utf-8 |Unicode (UTF-8)"));
    // A list without built-in text and a missing log open nothing and say so.
    f.actions.trigger(cmd::mi_showregexp);
    f.actions.trigger(cmd::mi_showlog);
    EXPECT_EQ(f.opener.opened.size(), 1);
    EXPECT_GE(f.messages.shown.size(), 2);
    f.actions.trigger(cmd::mi_showfiledirhelp);
    EXPECT_EQ(f.help.key, QStringLiteral("prgdirsfiles#2"));
    // The command window follows its command.
    f.window.show();
    f.actions.trigger(cmd::mi_cmd10);
    EXPECT_TRUE(f.feature.commandWindow()->isVisibleTo(&f.window));
    f.feature.commandWindow()->close();
    EXPECT_FALSE(f.actions.isChecked(cmd::mi_cmd10));
}

// The tips shown this run open as a new document; with none shown yet the command says so in
// place of opening a blank document.
TEST(SystemToolsTest, ShownTipsOpenAsANewDocumentOrSayThereAreNone)
{
    struct : ShownTips
    {
        QStringList shownWithCaption() const override { return lines; }
        QStringList lines;
    } tips;
    SystemFixture f({.shownTips = &tips});
    f.actions.trigger(cmd::mi_showedtips);
    EXPECT_TRUE(f.opener.texts.isEmpty());
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown.first().text, nrv::texts().word(94) + QLatin1Char('!'));
    EXPECT_EQ(f.messages.shown.first().kind, QStringLiteral("info"));
    tips.lines = {QStringLiteral("\"a\": one"), QStringLiteral("\"b\": two|$A$mi_save")};
    f.actions.trigger(cmd::mi_showedtips);
    EXPECT_EQ(f.opener.texts, QStringList{QStringLiteral("\"a\": one\n\"b\": two|$A$mi_save")});
}

// The command window and the link checker start as empty docks, so the layout knows them by
// name; their contents are made when they are first shown, with the tool bars and menus the
// feature puts in them. Options changed before that do not make them.
TEST(SystemToolsTest, DocksAreFilledWhenFirstShown)
{
    SystemFixture f;
    f.actions.trigger(cmd::mi_cmd11);
    EXPECT_EQ(f.settings.values.value(Setting::CMDLineShowWindow), QStringLiteral("1"));
    EXPECT_EQ(f.window.findChild<QDockWidget*>(QStringLiteral("tool_cmd")), f.feature.commandWindow());
    EXPECT_EQ(f.window.findChild<QDockWidget*>(QStringLiteral("tool_linkcontrol")), f.feature.linkChecker());
    EXPECT_FALSE(f.feature.commandWindow()->contentsMade());
    EXPECT_FALSE(f.feature.linkChecker()->contentsMade());
    EXPECT_EQ(f.window.findChild<QPlainTextEdit*>(QStringLiteral("memocmd")), nullptr);
    EXPECT_EQ(f.window.findChild<QTreeView*>(QStringLiteral("tvlc")), nullptr);
    EXPECT_EQ(madeCommand(f.actions, cmd::mi_cmd12), nullptr);
    EXPECT_EQ(madeCommand(f.actions, cmd::micmd3), nullptr);

    f.window.show();
    f.actions.trigger(cmd::mi_cmd10);
    ASSERT_TRUE(f.feature.commandWindow()->contentsMade());
    EXPECT_NE(f.window.findChild<QPlainTextEdit*>(QStringLiteral("memocmd")), nullptr);
    ASSERT_NE(f.feature.commandWindow()->optionsButton()->menu(), nullptr);
    EXPECT_TRUE(f.feature.commandWindow()->optionsButton()->menu()->actions().contains(f.actions.actionToPlace(cmd::mi_cmd11)));
    // Made with the menu, they show the settings read at start.
    EXPECT_TRUE(f.actions.isChecked(cmd::mi_cmd11));
    EXPECT_EQ(f.actions.isChecked(cmd::mi_cmd12), f.settings.values.value(Setting::CMDLineConvertOEM) != QStringLiteral("0"));
    EXPECT_TRUE(f.actions.text(cmd::micmd3).endsWith(nrv::settings().text(Setting::CMDLineCommandPrefix)));
    EXPECT_TRUE(f.feature.commandWindow()->folderBar()->actions().contains(f.actions.actionToPlace(cmd::mi_cmd14)));
    EXPECT_FALSE(f.feature.linkChecker()->contentsMade());

    f.actions.trigger(cmd::mi_linkcontrol);
    ASSERT_TRUE(f.feature.linkChecker()->contentsMade());
    auto* bar = f.window.findChild<QToolBar*>(QStringLiteral("tblinkcontrol"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->actions().contains(f.actions.actionToPlace(cmd::milinkcontrol1)));
    EXPECT_EQ(f.feature.linkChecker()->tree()->model(), f.feature.linkChecker()->model());
}

// The document's folder (Alt+X) and the cache folder open in the file manager with the item
// selected where the desktop offers that, else through the desktop's opener: never silently.
TEST(SystemToolsTest, FolderCommandsReachTheDesktop)
{
    SystemFixture f;
    FakeLauncher launcher;
    launcher.fileManager = false; // no file manager service, as under a bare X server
    QTemporaryDir scratch;
    const QString page = scratch.filePath(QStringLiteral("a b/x.html"));
    writeFileBytes(page, "<p>x</p>");
    const QString projects = f.folder.file(QStringLiteral("Projects"));
    // The cache folder follows the home folder (the tests' standard paths are Qt's test ones).
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", scratch.path().toUtf8());
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    ASSERT_TRUE(cache.startsWith(scratch.path()));
    DocEditor editor;
    struct Case
    {
        QString file; // the active document's; null: no document
        QAction* command;
        QString folder; // what the opener gets
    } cases[] = {
        {page, f.actions.actionToPlace(cmd::mi_openworkspace), scratch.filePath(QStringLiteral("a b"))},
        {QStringLiteral(""), f.actions.actionToPlace(cmd::mi_openworkspace), projects}, // never saved
        {QString(), f.actions.actionToPlace(cmd::mi_openworkspace), projects},
        {QString(), f.actions.actionToPlace(cmd::mi_opentemp), cache},
    };
    QDir().mkpath(cache);
    for (const Case& c : cases) {
        f.document.documents = c.file.isNull() ? 0 : 1;
        f.document.editorWidget = c.file.isNull() ? nullptr : &editor;
        f.document.file = c.file;
        launcher.opened.clear();
        c.command->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(launcher.opened, QList<QUrl>{QUrl::fromLocalFile(c.folder)}) << c.folder.toStdString();
    }
    // With a file manager the document is shown selected in it.
    launcher.fileManager = true;
    f.document.documents = 1;
    f.document.editorWidget = &editor;
    f.document.file = page;
    f.actions.trigger(cmd::mi_openworkspace);
    QCoreApplication::processEvents();
    EXPECT_EQ(launcher.revealed, QStringList{page});
    // A new account's cache folder that does not exist yet is made and opened.
    launcher.fileManager = false;
    QDir(cache).removeRecursively();
    launcher.opened.clear();
    f.messages.shown.clear();
    f.actions.trigger(cmd::mi_opentemp);
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo(cache).isDir());
    EXPECT_EQ(launcher.opened, QList<QUrl>{QUrl::fromLocalFile(cache)});
    EXPECT_TRUE(f.messages.shown.isEmpty());
    // One that cannot be made (a file stands in its place) is a failure that names the folder.
    QDir(cache).removeRecursively();
    writeFileBytes(cache, "x");
    launcher.opened.clear();
    f.actions.trigger(cmd::mi_opentemp);
    QCoreApplication::processEvents();
    EXPECT_TRUE(launcher.opened.isEmpty());
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_TRUE(f.messages.shown.first().text.contains(cache)) << f.messages.shown.first().text.toStdString();
    QFile::remove(cache);
    qputenv("HOME", oldHome);
}

// The computer search opens the file manager's network view, or says that no file manager
// that browses the network is installed.
TEST(SystemToolsTest, ComputerSearchOpensTheNetworkViewOrSaysWhatIsMissing)
{
    SystemFixture f;
    FakeLauncher launcher;
    QTemporaryDir bin;
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8());
    f.actions.trigger(cmd::mi_computersearch);
    EXPECT_TRUE(launcher.started.isEmpty());
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_TRUE(f.messages.shown.first().text.contains(QStringLiteral("nincs ilyen fájlkezelő telepítve")));

    const QString nemo = bin.filePath(QStringLiteral("nemo"));
    writeFileBytes(nemo, "#!/bin/sh\n");
    QFile::setPermissions(nemo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    f.actions.trigger(cmd::mi_computersearch);
    qputenv("PATH", oldPath);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started.first().program, nemo);
    EXPECT_EQ(launcher.started.first().args, QStringList{QStringLiteral("network:///")});
}

// The break game: its page goes from the script file of the data folder to a temporary page that
// the browser opens and the shutdown deletes; without the script, the download centre is asked.
TEST(SystemToolsTest, BreakGameWritesItsPageOrAsksForTheModule)
{
    QTemporaryDir lists;
    PendingDeletions deletions(lists.filePath(QStringLiteral("temporary.lst")));
    const QStringList& temporary = deletions.entries();
    SystemFixture f({.temporaryFiles = &deletions});
    FakeLauncher launcher;
    struct Requests : ComponentDownloads
    {
        QStringList asked;
        void request(int module, const QString& title, bool tell, bool open, const QString& action) override
        {
            asked.append(QStringLiteral("%1|%2|%3|%4").arg(module).arg(tell).arg(open).arg(action) + QLatin1Char('|') + title);
        }
    } requests;
    nrv::setComponentDownloads(&requests);
    QAction* game = f.actions.actionToPlace(cmd::mi_tetris);
    ASSERT_TRUE(game->isEnabled());
    game->trigger();
    ASSERT_EQ(requests.asked.size(), 1);
    EXPECT_TRUE(requests.asked.first().startsWith(QStringLiteral("16|1|1|mi_tetris|Pihenés - Tetris játék")))
        << qPrintable(requests.asked.first());
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_TRUE(temporary.isEmpty());

    // Lines keep their blanks and empty lines; a gap in the numbering ends the page.
    const QString script = f.folder.file(QStringLiteral("Scripts/JavaScript/tetris.cde"));
    QDir().mkpath(QFileInfo(script).absolutePath());
    writeFileBytes(script, QStringLiteral("[code]\nl0=<html>\nl1=\"  <p>Pihenés</p>\"\nl2=\nl3=</html>\nl5=lost\n").toUtf8());
    game->trigger();
    nrv::setComponentDownloads(nullptr);
    const QString page = f.folder.file(QStringLiteral("Data/tetris.html"));
    EXPECT_EQ(requests.asked.size(), 1);
    EXPECT_EQ(temporary, QStringList{page});
    EXPECT_EQ(launcher.opened, QList<QUrl>{QUrl::fromLocalFile(page)});
    EXPECT_EQ(QString::fromUtf8(readFileBytes(page)), QStringLiteral("<html>\r\n  <p>Pihenés</p>\r\n\r\n</html>"));

    // No program opens the page: a box says so and where the page waits, not a bare failure.
    launcher.pageFails = true;
    f.messages.shown.clear();
    game->trigger();
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown.first().text,
              QStringLiteral("Nincs program, amely megjelenítené a játék oldalát. Az oldal itt található:\n")
                  + QDir::toNativeSeparators(page));
}

// The shipped game's page is a whole page.
TEST(SystemToolsTest, ShippedBreakGameIsAPage)
{
    const QString text = BreakGame::pageText(ProgramFolders::shippedDataDir() + QStringLiteral("/Scripts/JavaScript/tetris.cde"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("</html>")));
    EXPECT_TRUE(text.contains(QStringLiteral("  for (var r = 0;")));
}
