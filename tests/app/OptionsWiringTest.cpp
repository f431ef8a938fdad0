// The main window's side of the input dialog and its panels: the windows of the window table,
// the commands of panels not built, the run and reopen menus, skin repaint, the user-command
// copy, help anchors from the input dialog, and the dialog's close buttons; the word-wrap
// command of the window commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLocale>
#include <QTableWidget>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"

#include "FakeLauncher.h"
#include "TestSupport.h"
#include "app/MainWindowCapabilities.h"
#include "app/Composition.h"
#include "app/MainWindow.h"
#include "editor/lang/LangDefinitions.h"
#include "app/InputDialogCommands.h"
#include "preview/help/HelpPages.h"
#include "app/SecondaryWindows.h"
#include "app/options/InputDialog.h"
#include "app/options/OptionsPanel.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/panels/ControlTags.h"
#include "core/windows/DownloadTimeWindow.h"
#include "core/windows/WindowTable.h"
#include "app/frame/TipBar.h"
#include "app/skins/ThemeColors.h"
#include "core/ProgramFolders.h"
#include "SourcePaths.h"

namespace {
// Builds a real main window on a temporary program folder and fake settings, then drives it
// through its own accessors: the secondary windows, the input dialogs, the action registry, the
// capabilities and the help pages. SetUp makes the window once the folder, settings and
// definitions exist, and TearDown destroys it while they are still alive. Fakes that a test
// declares locally come later than the window and go before it. Tests change a setting first and
// then call the method that reads it, since the window was built with the earlier value. Style
// sheet and palette belong to the application, so they outlast the fixture.
class OptionsWiringTest : public ::testing::Test
{
protected:
    void SetUp() override { w = std::make_unique<MainWindow>(definitions); }
    void TearDown() override { w.reset(); }
    QMenu* runs() const { return w->actionRegistry().menu(cmd::menu::mi_runs); }
    // Top-level entries only: separators are left out and a submenu would count once, under its
    // title.
    QStringList captions(QMenu* m) const
    {
        QStringList out;
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                out << a->text();
        return out;
    }

    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions; // outlives the window
    std::unique_ptr<MainWindow> w;
};
} // namespace

TEST_F(OptionsWiringTest, EveryBuiltWindowOpensAsItsOwnClassAndNoneAsAStandIn)
{
    // Declared after SetUp has built the window, which presents messages itself, so the tips land
    // in this fake.
    FakeMessages messages;
    ASSERT_TRUE(w->secondaryWindows().createWindow(QStringLiteral("fbeker"), 0));
    EXPECT_NE(qobject_cast<InputDialog*>(w->secondaryWindows().tableWindow(QStringLiteral("fbeker"))), nullptr);
    // Both routes must lead to one instance; a second dialog would have panels and a state of its
    // own.
    EXPECT_EQ(w->inputDialogs().inputDialog(), w->secondaryWindows().tableWindow(QStringLiteral("fbeker")));
    EXPECT_EQ(w->secondaryWindows().tableWindow(QStringLiteral("fbeker"))->parentWidget(), w.get());
    // The window switcher's list of documents.
    ASSERT_TRUE(w->secondaryWindows().createWindow(QStringLiteral("frmtab"), 0));
    QWidget* switcher = w->secondaryWindows().tableWindow(QStringLiteral("frmtab"));
    ASSERT_NE(switcher, nullptr);
    EXPECT_NE(switcher->findChild<QListWidget*>(QStringLiteral("lst")), nullptr);
    EXPECT_EQ(switcher->property("className").toString(), QStringLiteral("TfrmTab"));
    // Windows not built yet make nothing: no stand-in of the first-run window.
    EXPECT_FALSE(w->secondaryWindows().windows().hasFactory(QStringLiteral("frmfirstrun")));
    // Rows with a factory are passed over. For the others the creation must both report false and
    // leave no window behind under that name.
    for (const WindowRow& row : WindowTable::rows()) {
        if (w->secondaryWindows().windows().hasFactory(row.name))
            continue;
        EXPECT_FALSE(w->secondaryWindows().createWindow(row.name, 0)) << row.name.toStdString();
        EXPECT_EQ(w->secondaryWindows().tableWindow(row.name), nullptr) << row.name.toStdString();
    }
    EXPECT_FALSE(w->secondaryWindows().createWindow(QStringLiteral("nosuchwindow"), 0));
    // The creation tip: for the input dialog, not for the switcher.
    EXPECT_EQ(std::count_if(messages.tips.begin(), messages.tips.end(), [](const TipRequest& t) { return t.number == 3; }), 1);
}

TEST_F(OptionsWiringTest, CommandsOfPanelsNotBuiltAreDisabledWithTheirTip)
{
    // Whatever is still marked as coming later stays disabled with its tip, whoever enables it.
    QList<QAction*> later;
    // The search goes through the window's whole object tree. Actions without an object name are
    // left out, as a failure could not say which one it was.
    for (QAction* a : w->findChildren<QAction*>())
        if (ActionRegistry::isComingLater(a) && !a->objectName().isEmpty())
            later.append(a);
    for (QAction* a : later) {
        const std::string name = a->objectName().toStdString();
        // No events run between this call and the check below, so the action has to be disabled
        // again within the call itself.
        a->setEnabled(true); // as the per-document updates do
        EXPECT_FALSE(a->isEnabled()) << name;
        EXPECT_EQ(a->statusTip(), ActionRegistry::comingLaterText()) << name;
        EXPECT_TRUE(a->toolTip().endsWith(ActionRegistry::comingLaterText())) << name;
    }
    // The commands of the panels that are registered work.
    EXPECT_TRUE(w->actionRegistry().isEnabled(cmd::mi_options));
}

TEST_F(OptionsWiringTest, OptionsOpenTitledWithTheirCommand)
{
    InputDialog* d = w->inputDialogs().inputDialog();
    ASSERT_NE(d, nullptr);
    auto options = qobject_cast<OptionsPanel*>(d->panel(QStringLiteral("pOptions")));
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->open(152, false, w->actionRegistry().text(cmd::mi_options)));
    // Only the start of the title is compared: the command's text as cleanCaption leaves it, then
    // the opening of the bracketed part.
    EXPECT_TRUE(d->windowTitle().startsWith(controls::cleanCaption(w->actionRegistry().text(cmd::mi_options)) + QStringLiteral(" (*= ")));
    // Opening the panel also moves the main window's help key.
    EXPECT_EQ(w->help().helpKey(), QStringLiteral("options"));
}

TEST_F(OptionsWiringTest, TestProgramsRebuildTheRunMenu)
{
    w->capabilities().testPrograms().setPrograms({QStringLiteral("/nowhere/opera")});
    // Default, the program, all, settings.
    EXPECT_EQ(captions(runs()).size(), 4);
    w->capabilities().testPrograms().setPrograms({});
    // Taking the program out of the 4 entries would leave 3; 2 means that one of the other entries
    // goes with it.
    EXPECT_EQ(captions(runs()).size(), 2);
}

TEST_F(OptionsWiringTest, ReopenListIsTrimmedAndRebuildsTheMenu)
{
    // Set before the list is handed over, because the trimming happens in that call.
    settings.values[Setting::ReopenCount] = QStringLiteral("2");
    w->capabilities().setReopenList(
        {QStringLiteral("/a.html"), QStringLiteral(""), QStringLiteral("/a.html"), QStringLiteral("/b.html"), QStringLiteral("/c.html")},
        true);
    // Of the five entries the empty one and the second "/a.html" drop out, leaving a, b, c, and
    // the limit of 2 then keeps a and b. Cutting to 2 first would have left only "/a.html".
    EXPECT_EQ(w->capabilities().reopenList(), (QStringList{QStringLiteral("/a.html"), QStringLiteral("/b.html")}));
    QMenu* menu = w->actionRegistry().menu(cmd::menu::pReopen);
    ASSERT_TRUE(menu);
    // The documents' one builder: the entries, then the search for older documents.
    EXPECT_EQ(captions(menu), w->capabilities().reopenList() + QStringList{nrv::texts().general(54)});
}

TEST_F(OptionsWiringTest, SkinChangeReloadsTheStyleSheet)
{
    // QFile::copy makes no folders, so the target has to exist first.
    QDir().mkpath(folder.file(QStringLiteral("Skins")));
    for (const QString& name : {QStringLiteral("Valentine_BigHeart.zip"), QStringLiteral("App_Skins.zip")})
        ASSERT_TRUE(QFile::copy(QStringLiteral(NORVANE_SOURCE_ROOT "/data/Skins/") + name, folder.file(QStringLiteral("Skins/") + name)));
    // The setting holds the skin's name without the ".zip" of its file.
    settings.values[Setting::ProgramSkinFile] = QStringLiteral("Valentine_BigHeart");
    w->capabilities().repaintSkin(true);
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#f3526a")));
    // The input dialog's panels take the skin's background, so its white captions stay readable.
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("nrvPanel")));
    // The style sheet is the application's, so the old skin's colour stays until a repaint under
    // another setting replaces it.
    settings.values[Setting::ProgramSkinFile] = QString();
    w->capabilities().repaintSkin(true);
    EXPECT_FALSE(qApp->styleSheet().contains(QStringLiteral("#f3526a")));
}

TEST_F(OptionsWiringTest, UserCommandsEditedOnThePageAreTheProgramsOwn)
{
    MainWindowCapabilities* host = &w->capabilities();
    // Counted first, so that the test doesn't depend on how many commands the table starts with.
    const int before = host->userCommandTable().rowCount();
    // A row has 17 fields, all empty at first. Field 0 is the name that remove() takes and
    // keyHolder() returns, and field 4 is the shortcut.
    QStringList row(17);
    row[0] = QStringLiteral("Nézegető");
    row[1] = QStringLiteral("xdg-open");
    row[4] = QStringLiteral("Ctrl+Alt+N");
    // An empty result means that the row was accepted.
    ASSERT_TRUE(host->userCommandTable().store(row, 1, QString()).isEmpty());
    EXPECT_EQ(host->userCommandTable().rowCount(), before + 1);
    // The shortcut look-up now names the command as the holder of its key.
    EXPECT_EQ(host->keyHolder(QStringLiteral("Ctrl+Alt+N")), QStringLiteral("Nézegető"));
    host->userCommandTable().remove(QStringLiteral("Nézegető"));
    EXPECT_EQ(host->userCommandTable().rowCount(), before);
    EXPECT_TRUE(host->keyHolder(QStringLiteral("Ctrl+Alt+N")).isEmpty());
}

TEST_F(OptionsWiringTest, HelpButtonAnchorReachesTheHelpPage)
{
    QDir().mkpath(folder.file(QStringLiteral("Data/help")));
    // An empty file will do: the test looks only at the address given to the launcher.
    QFile page(folder.file(QStringLiteral("Data/help/left-toolbar.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    FakeLauncher launcher;
    InputDialog* d = w->inputDialogs().inputDialog();
    ASSERT_NE(d, nullptr);
    auto* info = new QPushButton(d);
    // The part before "#" becomes the page left-toolbar.html and the "8" after it the fragment;
    // the text after "|" appears in neither.
    info->setToolTip(QStringLiteral("left-toolbar#8|Súgó"));
    d->helpButtonClicked(info);
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened.last().fileName(), QStringLiteral("left-toolbar.html"));
    EXPECT_EQ(launcher.opened.last().fragment(), QStringLiteral("8"));
    // F1 of a panel afterwards opens its key without the old anchor.
    w->capabilities().setTopic(QStringLiteral("left-toolbar"));
    w->capabilities().openTopic();
    ASSERT_EQ(launcher.opened.size(), 2);
    EXPECT_TRUE(launcher.opened.last().fragment().isEmpty());
}

TEST_F(OptionsWiringTest, CancelButtonsCloseTheDialog)
{
    InputDialog* d = w->inputDialogs().inputDialog();
    ASSERT_NE(d, nullptr);
    for (const char* panel : {"pUser", "pPlugin", "pLogs"}) {
        ASSERT_TRUE(d->showPanel(QStringLiteral("x"), QString::fromLatin1(panel), QStringLiteral("k")));
        // Needed in each round, as the previous click closed the dialog. On a hidden dialog the
        // last check would pass even for a button that does nothing.
        d->show();
        QWidget* p = d->panel(QString::fromLatin1(panel));
        QPushButton* close = nullptr;
        // The closing button's name differs between panels, so names are compared in lower case
        // against two patterns. If several match, the last one found is used.
        for (QPushButton* b : p->findChildren<QPushButton*>()) {
            const QString n = b->objectName().toLower();
            if (n.startsWith(QLatin1String("btncancel")) || n == QLatin1String("btnok5"))
                close = b;
        }
        ASSERT_TRUE(close) << panel;
        close->click();
        EXPECT_FALSE(d->isVisible()) << panel;
    }
}

TEST_F(OptionsWiringTest, WordWrapCommandTogglesTheActiveEditorOnce)
{
    // The fixture builds the window alone; its features are added here, before the command is
    // used.
    Composition::makeFeatures(*w);
    QAction* wrap = w->actionRegistry().actionToPlace(cmd::mi_wordwrap);
    ASSERT_TRUE(wrap && w->editorAt(-1));
    // Were one trigger to toggle twice, the editor would end up where it began and the first round
    // would fail. The third round shows that wrapping can be turned on again.
    for (bool expected : {true, false, true}) {
        wrap->trigger();
        EXPECT_EQ(w->editorAt(-1)->look().wordWrap(), expected);
        EXPECT_EQ(wrap->isChecked(), expected);
    }
}

TEST_F(OptionsWiringTest, TipBarFollowsTheDarkTheme)
{
    // Kept to be put back at the end, as later tests in the same process share the application's
    // palette. The checks in between don't end the test when they fail, so the restoring line is
    // still reached.
    const QPalette before = QApplication::palette();
    // Dark and then light, so a bar that took its colours only once fails in the second round.
    for (bool dark : {true, false}) {
        const QPalette p = builtInPalette(dark);
        QApplication::setPalette(p);
        EXPECT_EQ(w->tipBar()->palette().color(QPalette::Window), p.color(QPalette::ToolTipBase)) << dark;
        EXPECT_EQ(w->tipBar()->palette().color(QPalette::WindowText), p.color(QPalette::ToolTipText)) << dark;
    }
    QApplication::setPalette(before);
}

// The download-time window comes from the window table, shows the times, and F1 on it opens the
// help page "speed"; the dialog it was opened over gets its own topic back.
TEST_F(OptionsWiringTest, DownloadTimeWindowComesFromTheWindowTableWithItsHelpPage)
{
    FakeMessages messages;
    FakeLauncher launcher;
    QDir().mkpath(folder.file(QStringLiteral("Data/help")));
    QFile page(folder.file(QStringLiteral("Data/help/speed.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    // Stands for the topic of the dialog underneath; the last check expects it back.
    w->help().setHelpKey(QStringLiteral("download-center"));
    QString cell;
    // Creating the window lets queued calls run: wait for it to show before pressing F1.
    QTimer poll;
    // The lambda uses the test's locals by reference, which holds because showSpeed() returns only
    // after the window has closed.
    QObject::connect(&poll, &QTimer::timeout, w.get(), [&] {
        auto* window = qobject_cast<DownloadTimeWindow*>(w->secondaryWindows().tableWindow(QStringLiteral("frmspeed")));
        if (!window || !window->isVisible())
            return;
        // Stopped before anything else, so that no further tick can press F1 a second time if the
        // calls below let events run.
        poll.stop();
        cell = window->table()->item(1, 0)->text();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // sendEvent delivers at once, so the event may live on the stack and the help page is
        // asked for before the window closes.
        QApplication::sendEvent(window, &f1);
        // Ends the wait inside showSpeed(); without it the test would hang.
        window->reject();
    });
    poll.start(10);
    w->secondaryWindows().showSpeed({65536});
    // 65536 / 33792 is 1.93939..., which four significant digits and the Hungarian decimal comma
    // turn into "1,939".
    EXPECT_EQ(cell, QLocale(QLocale::Hungarian).toString(65536.0 / 33792.0, 'g', 4));
    // The window is closed by now, yet the table must still hold it.
    EXPECT_EQ(w->secondaryWindows().tableWindow(QStringLiteral("frmspeed"))->parentWidget(), w.get());
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_TRUE(launcher.opened.at(0).toLocalFile().endsWith(QStringLiteral("Data/help/speed.html")));
    EXPECT_EQ(w->help().helpKey(), QStringLiteral("download-center"));
}
