// The main window's life in one process: creation, first showing, hand-overs during start-up,
// the close with its questions, and the settings file that no crash during a close can lose.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include "editor/control/DocEditor.h"
#include <gtest/gtest.h>
#include <array>
#include <memory>

#include "FakeSecretStore.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "preview/TestProgramList.h"
#include "editor/lang/LangDefinitions.h"
#include "app/CloseSequence.h"
#include "app/StartupSequence.h"
#include "app/FeatureSet.h"
#include "files/workspace/Workspaces.h"
#include "core/spaces/WorkspaceSections.h"
#include "app/SecondaryWindows.h"
#include "app/Composition.h"
#include "tools/notes/NotesPanel.h"
#include "tools/notes/NotesText.h"
#include "tools/notes/Notes.h"
#include "files/FileManagerFeature.h"
#include "files/manager/FileManagerPane.h"
#include "files/manager/FilePanel.h"
#include "app/frame/DeveloperPanel.h"
#include "app/options/InputDialog.h"
#include "core/panels/InputPanel.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "app/MainWindowCapabilities.h"
#include "tools/userprograms/UserCommandTable.h"
#include "core/TextTables.h"
#include "core/windows/WindowTable.h"
#include "documents/model/Document.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/view/DocumentTab.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/startup/TerminationCloser.h"
#include "core/ProcessFlags.h"
#include "core/Trace.h"
#include "utils/IniFile.h"
#include "core/ProgramFolders.h"

namespace {

struct Life : ::testing::Test
{
    TempProgramFolder folder;
    FakeSecretStore secrets;
    std::unique_ptr<SettingsLifecycle> life;
    QString oldCwd = QDir::currentPath();

    void SetUp() override
    {
        Trace::instance().reset();
        nrv::developerMode = false;
        nrv::translateMode = false;
        restart();
    }
    void TearDown() override
    {
        QDir::setCurrent(oldCwd);
        Trace::instance().reset();
        nrv::developerMode = false;
        nrv::developerSwitch = false;
        nrv::startingUp = false;
        nrv::closingFlag = false;
    }
    // A start of the program: the flags and the settings as a new process has them.
    void restart()
    {
        nrv::closingFlag = false;
        nrv::startingUp = true;
        life = std::make_unique<SettingsLifecycle>(&secrets);
    }
    QString prog(const QString& name) const { return QDir(folder.path()).filePath(name); }
    void writeIni(const QString& name, const QString& section, const QString& key, const QString& value)
    {
        IniFile ini(prog(name));
        ini.writeString(section, key, value);
        ASSERT_TRUE(ini.saveAs(prog(name)));
    }
    QString writeText(const QString& name, const QByteArray& text)
    {
        QFile f(prog(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }

    // A started, shown main window with its language definitions.
    struct ShownWindow
    {
        LangDefinitions definitions;
        MainWindow frm;
        explicit ShownWindow(SettingsLifecycle* life) : frm(definitions, life)
        {
            frm.startup().initialise();
            frm.show();
        }
    };
    // A start with the developer marker file beside the program, as a developer starts it.
    std::unique_ptr<ShownWindow> startInDeveloperMode()
    {
        writeText(QStringLiteral("teszt.modi"), "");
        return std::make_unique<ShownWindow>(life.get());
    }
};

QStringList tabFiles(MainWindow& frm)
{
    QStringList out;
    // A tab carries its file as its hint, also before its text is read.
    for (int i = 0; i < frm.tabWidget()->count(); ++i)
        out << QFileInfo(frm.documents()->tabs().tab(i)->file()).fileName();
    return out;
}

// Floats a docked tool bar the one way Qt offers: dragging it by its handle off the window.
void floatByDragging(QToolBar* bar, QPoint dropAt)
{
    QStyleOptionToolBar option;
    option.initFrom(bar);
    option.features = QStyleOptionToolBar::Movable;
    option.toolBarArea = Qt::TopToolBarArea;
    option.state |= QStyle::State_Horizontal;
    const QPoint handle = bar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, bar).center();
    const auto send = [bar](QEvent::Type type, QPoint local, QPoint global, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    };
    send(QEvent::MouseButtonPress, handle, bar->mapToGlobal(handle), Qt::LeftButton);
    const QPoint away = handle + QPoint(0, 40);
    send(QEvent::MouseMove, away, bar->mapToGlobal(away), Qt::LeftButton);
    send(QEvent::MouseMove, handle, dropAt, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, handle, dropAt, Qt::NoButton);
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(Life, NamesHandedOverDuringStartUpOpenAfterTheFirstShowing)
{
    const QString a = writeText(QStringLiteral("a.txt"), "alma\n");
    const QString b = writeText(QStringLiteral("b.txt"), "körte\n");
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    frm.startup().initialise();
    frm.startup().openHandedOverFiles({a, b});
    EXPECT_EQ(frm.tabWidget()->count(), 0);
    // Every command waits for the end of the start-up.
    ASSERT_NE(frm.action(cmd::mi_save), nullptr);
    EXPECT_FALSE(frm.action(cmd::mi_save)->isEnabled());
    frm.show();
    EXPECT_TRUE(frm.action(cmd::mi_save)->isEnabled());
    EXPECT_FALSE(nrv::startingUp);
    // The handed-over files follow the start document, in their order.
    const QStringList tabs = tabFiles(frm);
    ASSERT_GE(tabs.size(), 2);
    EXPECT_EQ(tabs.mid(tabs.size() - 2), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    // A handed-over file is read when its tab is first activated.
    const int bTab = int(tabs.size()) - 1;
    frm.tabWidget()->setCurrentIndex(bTab);
    ASSERT_NE(frm.editorAt(bTab), nullptr);
    EXPECT_EQ(frm.editorAt(bTab)->text(), QStringLiteral("körte\n"));
    // After the start-up a hand-over of an open file makes no second tab.
    frm.startup().openHandedOverFiles({a});
    EXPECT_EQ(frm.tabWidget()->count(), tabs.size());
    FakeMessages msgs;
    frm.close();
}

// Names that arrived while a close was running used to be dropped: after a refused close they
// open; when the close goes ahead they are handed back for a program that still runs.
TEST_F(Life, NamesHandedOverDuringACloseAreNotDropped)
{
    const QString a = writeText(QStringLiteral("a.txt"), "alma\n");
    const QString b = writeText(QStringLiteral("b.txt"), "körte\n");
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    frm.startup().initialise();
    frm.show();
    const int before = frm.tabWidget()->count();
    frm.closeSequence().setClosing(true);
    frm.startup().openHandedOverFiles({a});
    EXPECT_EQ(frm.tabWidget()->count(), before);
    frm.closeSequence().setClosing(false); // the close was refused
    QTRY_COMPARE(frm.tabWidget()->count(), before + 1);
    EXPECT_EQ(tabFiles(frm).last(), QStringLiteral("a.txt"));
    frm.closeSequence().setClosing(true);
    frm.startup().openHandedOverFiles({b});
    EXPECT_EQ(frm.startup().takePendingHandOvers(), QStringList{b});
    EXPECT_EQ(frm.tabWidget()->count(), before + 1);
    frm.closeSequence().setClosing(false);
    FakeMessages msgs;
    frm.close();
}

// A stored size of 2147483647 used to make a 32767x32767 window growing to gigabytes, and a
// position off the screen was kept.
TEST_F(Life, StoredWindowBoundsFitTheScreen)
{
    for (const auto& [key, value] : {std::pair{"Left", "2147483647"}, {"Top", "-5000"}, {"Width", "2147483647"}, {"Height", "2147483647"}})
        writeIni(QStringLiteral("config.ini"), QStringLiteral("Program"), QString::fromLatin1(key), QString::fromLatin1(value));
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    frm.startup().initialise();
    ASSERT_NE(frm.screen(), nullptr);
    const QRect area = frm.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(frm.geometry())) << frm.geometry().width() << "x" << frm.geometry().height();
    EXPECT_TRUE(frm.windowState() & Qt::WindowMaximized);
    frm.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(area.contains(frm.geometry()));
    FakeMessages msgs;
    frm.close();
}

TEST_F(Life, CancelAtTheDocumentQuestionKeepsWindowAndSettingsFile)
{
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    frm.startup().initialise();
    frm.show();
    FakeMessages msgs;
    frm.editorAt(0)->setText(QStringLiteral("változott"));
    ASSERT_TRUE(frm.editorAt(0)->modified());

    msgs.answer = Answer::Cancel; // Cancel
    EXPECT_FALSE(frm.close());
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(nrv::closingFlag);
    EXPECT_TRUE(QFileInfo::exists(prog(QStringLiteral("config.ini"))));
    EXPECT_FALSE(QFileInfo::exists(prog(QStringLiteral("config.bck"))));
    ASSERT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(msgs.shown.last().kind, QStringLiteral("yes-no-cancel"));

    // Settings changed afterwards go to "config.ini" again.
    nrv::settings().setText(Setting::ProgramTips, QStringLiteral("0"));
    msgs.answer = Answer::No; // No: leave the document unsaved
    EXPECT_TRUE(frm.close());
    EXPECT_FALSE(QFileInfo::exists(prog(QStringLiteral("config.bck"))));
    EXPECT_EQ(IniFile(prog(QStringLiteral("config.ini"))).readString(QStringLiteral("Program"), QStringLiteral("Tips")),
              QStringLiteral("0"));
}

TEST_F(Life, ACrashAtAnyStepOfACloseNeverLosesTheSettings)
{
    writeIni(QStringLiteral("config.ini"), QStringLiteral("Program"), QStringLiteral("Tips"), QStringLiteral("1"));
    const std::unique_ptr<ShownWindow> run = startInDeveloperMode();
    MainWindow& frm = run->frm;
    ASSERT_TRUE(nrv::developerMode);
    FakeMessages msgs;
    nrv::settings().setText(Setting::ProgramTips, QStringLiteral("0"));

    // At every traced step the folder is copied as it is: that is what a kill there leaves.
    QStringList labels;
    QList<std::shared_ptr<QTemporaryDir>> snapshots;
    const QMetaObject::Connection step = QObject::connect(&Trace::instance(), &Trace::shutdownStep, [&](const QString& label) {
        auto snap = std::make_shared<QTemporaryDir>();
        for (const QString& n : {QStringLiteral("config.ini"), QStringLiteral("config.bck")}) {
            QFile src(prog(n));
            if (!src.exists())
                continue;
            QFile::copy(src.fileName(), snap->filePath(n));
            QFile dst(snap->filePath(n));
            dst.open(QIODevice::ReadWrite);
            dst.setFileTime(src.fileTime(QFileDevice::FileModificationTime), QFileDevice::FileModificationTime);
        }
        labels << label;
        snapshots << snap;
    });
    ASSERT_TRUE(frm.close());
    QObject::disconnect(step);
    ASSERT_TRUE(labels.contains(QStringLiteral("62")));

    bool written = false;
    for (int i = 0; i < labels.size(); ++i) {
        SettingsLifecycle::restoreSettingsFile(snapshots[i]->path());
        const QString ini = snapshots[i]->filePath(QStringLiteral("config.ini"));
        ASSERT_TRUE(QFileInfo::exists(ini)) << qPrintable(labels[i]);
        const QString tips = IniFile(ini).readString(QStringLiteral("Program"), QStringLiteral("Tips"));
        written = written || labels[i] == QLatin1String("0-d");
        EXPECT_EQ(tips, written ? QStringLiteral("0") : QStringLiteral("1")) << qPrintable(labels[i]);
    }
    EXPECT_TRUE(written);
}

TEST_F(Life, DocumentsTakeTheHistoryAndReopenListOfEarlierRunsAndHandThemBack)
{
    QString lines;
    for (int i = 1; i <= 30; ++i)
        lines += QStringLiteral("sor %1\n").arg(i);
    const QString page = writeText(QStringLiteral("page.txt"), lines.toUtf8());
    const QString older = prog(QStringLiteral("older.txt"));
    writeIni(QStringLiteral("config.ini"), QStringLiteral("Reopen"), QStringLiteral("F0"), older);
    // A history row: file, highlighter, caret column and line, top line, then the rest empty.
    QStringList row{page, QString(), QStringLiteral("4"), QStringLiteral("20"), QStringLiteral("1")};
    while (row.size() < 14)
        row << QString();
    QDir().mkpath(prog(QStringLiteral("Data")));
    writeText(QStringLiteral("Data/history.lst"), (row.join(QLatin1Char('|')) + QStringLiteral("\r\n")).toUtf8());

    LangDefinitions definitions;

    MainWindow frm(definitions, life.get());
    frm.startup().initialise();
    frm.show();
    EXPECT_EQ(frm.documents()->reopen().list().entries(), QStringList{older});
    frm.openDocument(page);
    ASSERT_NE(frm.editorAt(-1), nullptr);
    EXPECT_EQ(frm.editorAt(-1)->caretY(), 20);
    EXPECT_EQ(frm.editorAt(-1)->caretX(), 4);
    frm.editorAt(-1)->setCaretXY({2, 7});
    FakeMessages msgs;
    ASSERT_TRUE(frm.close());

    // The earlier entry stays behind the file used now, whose place is kept for the next run.
    const IniFile ini(prog(QStringLiteral("config.ini")));
    EXPECT_EQ(ini.readPrefixedList(QStringLiteral("Reopen"), QStringLiteral("F"), 0), (QStringList{page, older}));
    QFile history(prog(QStringLiteral("Data/history.lst")));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_TRUE(IniFile::decode(history.readAll()).contains(page + QStringLiteral("||2|7|")));
}

TEST_F(Life, FirstRunWritesTheBuiltInListsAtClose)
{
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    frm.startup().initialise();
    EXPECT_TRUE(nrv::firstRun);
    frm.show();
    FakeMessages msgs;
    ASSERT_TRUE(frm.close());
    const IniFile ini(prog(QStringLiteral("config.ini")));
    EXPECT_FALSE(ini.readString(QStringLiteral("User Command"), QStringLiteral("C2")).isEmpty());
    EXPECT_TRUE(ini.readString(QStringLiteral("User Command"), QStringLiteral("C3")).isEmpty());
    EXPECT_EQ(ini.readPrefixedList(QStringLiteral("ContentFormats"), QString(), 0).size(), 5);
}

TEST_F(Life, LeftAsideSettingsFileComesBackAndApplicationPathMovesOnlyTheData)
{
    QTemporaryDir elsewhere;
    writeIni(QStringLiteral("config.bck"), QStringLiteral("Program"), QStringLiteral("ApplicationPath"), elsewhere.path());
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    frm.startup().initialise();
    EXPECT_FALSE(nrv::firstRun);
    EXPECT_TRUE(QFileInfo::exists(prog(QStringLiteral("config.ini"))));
    EXPECT_FALSE(QFileInfo::exists(prog(QStringLiteral("config.bck"))));
    EXPECT_TRUE(QFileInfo(QDir(elsewhere.path()).filePath(QStringLiteral("Data"))).isDir());
    frm.show();
    FakeMessages msgs;
    ASSERT_TRUE(frm.close());
    EXPECT_TRUE(QFileInfo::exists(prog(QStringLiteral("config.ini"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(elsewhere.path()).filePath(QStringLiteral("config.ini"))));
}

TEST_F(Life, DeveloperModeMarksTheCaptionOnceAndTranslationModeToo)
{
    writeText(QStringLiteral("teszt.modi"), "");
    writeText(QStringLiteral("translate.modi"), "");
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    frm.startup().initialise();
    EXPECT_TRUE(frm.windowTitle().endsWith(QStringLiteral("  [FEJLESZTŐI MÓD]  [FORDÍTÓ MÓD]")));
    frm.startup().setDebugMode(false, false);
    EXPECT_FALSE(frm.windowTitle().contains(QStringLiteral("FEJLESZTŐI")));
    frm.startup().setDebugMode(true, true);
    frm.startup().setDebugMode(true, true);
    EXPECT_EQ(frm.windowTitle().count(QStringLiteral("[FEJLESZTŐI MÓD]")), 1);
    ASSERT_NE(frm.startup().developerPanel(), nullptr);
    const QStringList comps = frm.startup().developerPanel()->componentList(QStringLiteral("mi_save"), true);
    EXPECT_TRUE(comps.contains(QStringLiteral("mi_save: QAction")));
    for (const QString& c : frm.startup().developerPanel()->componentList(QString(), false))
        EXPECT_FALSE(c.contains(QLatin1String("debug"))) << qPrintable(c);
    frm.show();
    FakeMessages msgs;
    frm.close();
}

TEST_F(Life, ExitClosesTheTopmostToolWindowFirst)
{
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    frm.startup().initialise();
    frm.show();
    FakeMessages msgs;
    // The ruler and the help window are not built yet: plain windows stand for them here.
    for (const char* name : {"frmruler", "frmhelp"})
        frm.secondaryWindows().windows().setFactory(QString::fromLatin1(name), [] { return new QWidget; });
    ASSERT_TRUE(frm.secondaryWindows().createWindow(QStringLiteral("frmruler"), 1));
    ASSERT_TRUE(frm.secondaryWindows().createWindow(QStringLiteral("frmhelp"), 1));
    QWidget* ruler = frm.secondaryWindows().tableWindow(QStringLiteral("frmruler"));
    QWidget* help = frm.secondaryWindows().tableWindow(QStringLiteral("frmhelp"));
    ruler->show();
    help->show();
    frm.closeSequence().exitProgram();
    EXPECT_FALSE(ruler->isVisible());
    EXPECT_TRUE(help->isVisible());
    frm.closeSequence().exitProgram();
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(frm.isVisible());
    frm.closeSequence().exitProgram();
    EXPECT_FALSE(frm.isVisible());
}

TEST_F(Life, CommandLineFilesOpenAtShowingAndAgainByTheStartTimer)
{
    const QString a = writeText(QStringLiteral("a.txt"), "a");
    const QString b = writeText(QStringLiteral("b.txt"), "b");
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    frm.startup().setCommandLine({a, b});
    frm.startup().initialise();
    frm.show();
    EXPECT_EQ(tabFiles(frm), QStringList{QStringLiteral("a.txt")});
    // The timer passes every parameter again: the open one is activated, not opened twice.
    QTRY_COMPARE_WITH_TIMEOUT(frm.tabWidget()->count(), 2, 3000);
    EXPECT_EQ(tabFiles(frm), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_EQ(frm.tabWidget()->currentIndex(), 1);
    FakeMessages msgs;
    frm.close();
}

TEST_F(Life, DeveloperComponentListShowsHiddenControlsAndRunsActionsAfterAQuestion)
{
    const std::unique_ptr<ShownWindow> run = startInDeveloperMode();
    MainWindow& frm = run->frm;
    FakeMessages msgs;
    auto* hidden = new QPlainTextEdit(&frm);
    hidden->setObjectName(QStringLiteral("memo_hidden"));
    hidden->setReadOnly(true);
    hidden->hide();
    ASSERT_NE(frm.startup().developerPanel(), nullptr);
    frm.startup().developerPanel()->showComponent(QStringLiteral("memo_hidden"), true);
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_FALSE(hidden->isReadOnly());
    EXPECT_EQ(hidden->toolTip(), QStringLiteral("memo_hidden"));
    frm.startup().developerPanel()->showComponent(QStringLiteral("memo_hidden"), false);
    EXPECT_FALSE(hidden->isVisible());

    int runs = 0;
    auto* action = new QAction(QStringLiteral("Próba"), &frm);
    action->setObjectName(QStringLiteral("mi_proba"));
    QObject::connect(action, &QAction::triggered, [&] { ++runs; });
    msgs.answer = Answer::No;
    frm.startup().developerPanel()->showComponent(QStringLiteral("mi_proba"), true);
    EXPECT_EQ(runs, 0);
    ASSERT_FALSE(msgs.shown.isEmpty());
    EXPECT_TRUE(msgs.shown.last().text.startsWith(QStringLiteral("Futtatod ezt:?\r\n\"Próba\"")));
    msgs.answer = Answer::Yes;
    frm.startup().developerPanel()->showComponent(QStringLiteral("mi_proba"), true);
    EXPECT_EQ(runs, 1);
    msgs.answer = Answer::No;
    frm.close();
}

TEST_F(Life, DeveloperListsComeFromTheirOwnersAndTheButtonsHaveTheirWork)
{
    const std::unique_ptr<ShownWindow> run = startInDeveloperMode();
    MainWindow& frm = run->frm;
    FakeMessages msgs;
    DeveloperPanel* panel = frm.startup().developerPanel();
    ASSERT_NE(panel, nullptr);
    // Every internal list is offered; one without a source is disabled and says it comes later.
    auto* lists = panel->findChild<QListWidget*>(QStringLiteral("ldebug"));
    auto* memo = panel->findChild<QPlainTextEdit*>(QStringLiteral("mdebug"));
    ASSERT_TRUE(lists && memo);
    ASSERT_EQ(lists->count(), DeveloperPanel::listNames().size());
    const auto item = [lists](const char* name) { return lists->findItems(QString::fromLatin1(name), Qt::MatchExactly).value(0); };
    ASSERT_NE(item("wcm"), nullptr);
    EXPECT_FALSE(item("wcm")->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(item("wcm")->toolTip(), ActionRegistry::comingLaterText());
    ASSERT_TRUE(item("programs")->flags() & Qt::ItemIsEnabled);
    lists->setCurrentItem(item("programs"));
    EXPECT_TRUE(memo->toPlainText().contains(frm.capabilities().userCommandTable().row(0).value(0)));
    // Every list whose keeper the program has is fed from it.
    for (const char* name :
         {"lstencriptedfiles", "highfiletypes", "loadedfiles_inspace", "lstbck", "lsttestprograms", "OnlineHelp", "tagprop", "texts"})
        EXPECT_TRUE(item(name)->flags() & Qt::ItemIsEnabled) << name;
    lists->setCurrentItem(item("tagprop"));
    EXPECT_TRUE(memo->toPlainText().split(QLatin1Char('\n')).contains(QStringLiteral("font=face size color")));
    lists->setCurrentItem(item("texts"));
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("m131=") + nrv::texts().message(131).left(20)));
    frm.capabilities().testPrograms().setPrograms({QStringLiteral("firefox-esr")});
    lists->setCurrentItem(item("lsttestprograms"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("firefox-esr"));

    // The text-table buttons open the whole table in a new document.
    panel->findChild<QPushButton*>(QStringLiteral("bdebug5"))->click();
    ASSERT_NE(frm.editorAt(-1), nullptr);
    EXPECT_TRUE(frm.editorAt(-1)->text().contains(nrv::texts().message(12).left(20)));
    // The menu test button takes a kind number; anything else is said.
    EXPECT_EQ(DeveloperPanel::menuKindOf(QStringLiteral(" 24 ")), 24);
    EXPECT_EQ(DeveloperPanel::menuKindOf(QStringLiteral("huszonnégy")), -1);
    EXPECT_TRUE(msgs.shown.last().text.endsWith(QStringLiteral("huszonnégy")));
    // The test button tells the active document's highlighter, the token at the caret and its attribute.
    const qsizetype boxes = msgs.shown.size();
    panel->findChild<QPushButton*>(QStringLiteral("btnTest"))->click();
    ASSERT_EQ(msgs.shown.size(), boxes + 1);
    EXPECT_EQ(msgs.shown.last().text.count(QLatin1Char('\n')), 2);
    EXPECT_TRUE(msgs.shown.last().text.startsWith(frm.documents()->tabs().documentAt(-1)->highlighter()));
    msgs.answer = Answer::No;
    frm.close();
}

// The windows page: a chosen window's panels, and a double click that previews one modally.
TEST_F(Life, TheWindowsPageListsAWindowsPanelsAndPreviewsOne)
{
    const std::unique_ptr<ShownWindow> run = startInDeveloperMode();
    MainWindow& frm = run->frm;
    FakeMessages msgs;
    DeveloperPanel* panel = frm.startup().developerPanel();
    ASSERT_NE(panel, nullptr);
    auto* chooser = panel->findChild<QComboBox*>(QStringLiteral("lstdebug2"));
    auto* list = panel->findChild<QListWidget*>(QStringLiteral("ldebug2"));
    ASSERT_TRUE(chooser && list);
    // Before a choice the page lists the top-level windows.
    panel->findChild<QTabWidget*>(QStringLiteral("pgdebug"))->setCurrentIndex(5);
    EXPECT_FALSE(list->findItems(frm.objectName() + QStringLiteral(" (látható)"), Qt::MatchExactly).isEmpty());
    EXPECT_TRUE(list->findItems(QStringLiteral("mi_file"), Qt::MatchStartsWith).isEmpty()); // a menu is no window
    const auto items = [list] {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    };
    const auto sortedWithoutCase = [](QStringList names) {
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return names;
    };

    // The input dialog: its input panels, sorted; the name counts in lower case.
    chooser->setCurrentText(QStringLiteral("fbeker"));
    emit chooser->textActivated(QStringLiteral("FBeker"));
    auto* dialog = qobject_cast<InputDialog*>(frm.secondaryWindows().tableWindow(QStringLiteral("fbeker")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(items(), sortedWithoutCase(dialog->panelNames()));
    ASSERT_TRUE(items().contains(QStringLiteral("pSearchBetween")));
    // An empty choice changes nothing.
    panel->chooseWindow(QString());
    EXPECT_EQ(list->count(), dialog->panelNames().size());

    // A double click shows the panel alone, at its size, in the modal dialog; then the note.
    QWidget* modal = nullptr;
    bool panelShown = false;
    QSize panelSize, dialogSize;
    std::function<void()> closeWhenShown = [&] {
        QTimer::singleShot(20, [&] {
            modal = QApplication::activeModalWidget();
            if (!modal)
                return closeWhenShown();
            QWidget* p = dialog->panel(QStringLiteral("pSearchBetween"));
            panelShown = p->isVisible();
            panelSize = p->size();
            dialogSize = modal->size();
            modal->close();
        });
    };
    closeWhenShown();
    emit list->itemDoubleClicked(list->findItems(QStringLiteral("pSearchBetween"), Qt::MatchExactly).value(0));
    EXPECT_EQ(modal, dialog);
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(dialogSize, panelSize);
    EXPECT_FALSE(dialog->panel(QStringLiteral("pSearchBetween"))->isVisible());
    ASSERT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(msgs.shown.last().text, QStringLiteral("Méretezd át a Norvane ablakát, hogy a következő panelt meg lehessen tekinteni!"));
    EXPECT_EQ(msgs.shown.last().kind, QStringLiteral("info"));

    // The page window builds its pages only when it shows them: the preview lists every one.
    chooser->setCurrentText(QStringLiteral("frmpopupwindows"));
    emit chooser->textActivated(chooser->currentText());
    QStringList pages;
    for (int i = 0; i < PopupWindows::kPages; ++i)
        if (frm.secondaryWindows().popups().hasPage(i))
            pages << QStringLiteral("pg%1").arg(i);
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& page : pages)
        EXPECT_TRUE(items().contains(page)) << page.toStdString();
    EXPECT_EQ(items(), sortedWithoutCase(items()));

    // A name no window has leaves the list empty and disabled.
    panel->chooseWindow(QStringLiteral("frmnincsilyen"));
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->count(), 0);
    msgs.answer = Answer::No;
    frm.close();
}

TEST_F(Life, YesSavesTheDocumentAndAFailedSaveKeepsTheProgramOpen)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QString a = writeText(QStringLiteral("sub/a.txt"), "régi\r\nsor\r\n");
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    frm.startup().setCommandLine({a});
    frm.startup().initialise();
    frm.show();
    FakeMessages msgs;
    ASSERT_NE(frm.editorAt(0), nullptr);
    frm.editorAt(0)->setText(QStringLiteral("új\r\nsor\r\n"));
    // Its folder has become a plain file meanwhile: the save fails, even for root.
    ASSERT_TRUE(QDir(prog(QStringLiteral("sub"))).removeRecursively());
    writeText(QStringLiteral("sub"), "");
    msgs.answer = Answer::Yes;
    EXPECT_FALSE(frm.close());
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(frm.editorAt(0)->modified());
    ASSERT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(msgs.shown.last().kind, QStringLiteral("error"));
    EXPECT_TRUE(msgs.shown.last().text.contains(a));
    ASSERT_TRUE(QFile::remove(prog(QStringLiteral("sub"))));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    EXPECT_TRUE(frm.close());
    // Written in the encoding and with the line ends it was read with.
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("új\r\nsor\r\n"));
    // The closed document's row reaches the history file of the next start.
    QFile history(prog(QStringLiteral("Data/history.lst")));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    const QByteArray utf16 = history.readAll();
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()), utf16.size() / 2).contains(a + QLatin1Char('|')));
}

// SIGTERM with a changed document: the close's save question, a real box, is answered No,
// nothing is written, and the program ends.
TEST_F(Life, TerminationWithAChangedDocumentWritesNothingAndEnds)
{
    const QString a = writeText(QStringLiteral("a.txt"), "régi\n");
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    frm.startup().setCommandLine({a});
    frm.startup().initialise();
    frm.show();
    ASSERT_NE(frm.editorAt(0), nullptr);
    frm.editorAt(0)->setText(QStringLiteral("új\n"));
    TerminationCloser closer(
        &frm, [] { return true; }, nullptr, 0);
    closer.request();
    QElapsedTimer t;
    t.start();
    while (frm.isVisible() && t.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(frm.isVisible());
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("régi\n"));
}

TEST_F(Life, ClosingTheDeveloperPanelEndsDeveloperMode)
{
    const std::unique_ptr<ShownWindow> run = startInDeveloperMode();
    MainWindow& frm = run->frm;
    // Marker at start: the mode is on, the panel stays hidden until asked for.
    auto* panel = frm.findChild<QDockWidget*>(QStringLiteral("tooldebug"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    // The developer switch on the status bar brings it up.
    auto* modeSwitch = frm.statusBar()->findChild<QCheckBox*>(QStringLiteral("c2debug"));
    ASSERT_NE(modeSwitch, nullptr);
    EXPECT_TRUE(modeSwitch->isVisible());
    EXPECT_FALSE(modeSwitch->isChecked());
    modeSwitch->click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(nrv::developerMode);
    panel->hide();
    frm.startup().setDebugMode(true, true);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(modeSwitch->isChecked());
    EXPECT_EQ(panel->findChild<QTabWidget*>(QStringLiteral("pgdebug"))->currentIndex(), 2);
    panel->close();
    EXPECT_FALSE(nrv::developerMode);
    EXPECT_FALSE(frm.windowTitle().contains(QStringLiteral("FEJLESZTŐI")));
    FakeMessages msgs;
    frm.close();
}

// The close keeps the open documents in the default workspace, and the next start opens them again.
TEST_F(Life, TheNextStartReopensTheDocumentsOfTheWorkspace)
{
    // Outside the program folder: its own files are not reopened.
    QTemporaryDir work;
    const QString a = writeFileBytes(work.filePath(QStringLiteral("a.txt")), "alma\n");
    const QString b = writeFileBytes(work.filePath(QStringLiteral("b.txt")), "körte\n");
    {
        LangDefinitions definitions;
        MainWindow frm(definitions, life.get());
        Composition::makeWorkspaces(frm);
        frm.startup().initialise();
        frm.startup().openHandedOverFiles({a, b});
        frm.show();
        FakeMessages msgs;
        ASSERT_TRUE(frm.close());
    }
    // What the window added to the workspace goes with it: no section is left to call into it.
    QStringList left;
    for (const WorkspaceSection& section : nrv::workspaceSections().sections())
        left << section.name;
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    const IniFile space(prog(QStringLiteral("Spaces/lstspc0.spc")));
    const QStringList stored{space.readString(QStringLiteral("OpenedFiles"), QStringLiteral("F0")),
                             space.readString(QStringLiteral("OpenedFiles"), QStringLiteral("F1"))};
    EXPECT_TRUE(stored.contains(a) && stored.contains(b)) << stored.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(prog(QStringLiteral("Spaces/last.tmp"))));

    restart();
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    Composition::makeWorkspaces(frm);
    frm.startup().initialise();
    frm.show();
    const QStringList tabs = tabFiles(frm);
    EXPECT_TRUE(tabs.contains(QStringLiteral("a.txt")) && tabs.contains(QStringLiteral("b.txt")))
        << tabs.join(QLatin1Char(' ')).toStdString();
    FakeMessages msgs;
    frm.close();
}

TEST_F(Life, PanelsOfOneDockComeBackInTheirOrder)
{
    // Two panels in the bottom dock, the second added first: the workspace keeps that order.
    const auto addPanels = [](MainWindow& frm) {
        std::array<QDockWidget*, 2> docks{};
        for (int i = 0; i < 2; ++i) {
            docks[i] = new QDockWidget(&frm);
            docks[i]->setObjectName(QStringLiteral("tool_test%1").arg(i));
            docks[i]->setWidget(new QLabel(QStringLiteral("panel %1").arg(i)));
        }
        return docks;
    };
    {
        LangDefinitions definitions;
        MainWindow frm(definitions, life.get());
        const auto docks = addPanels(frm);
        frm.addDockWidget(Qt::BottomDockWidgetArea, docks[1]);
        frm.addDockWidget(Qt::BottomDockWidgetArea, docks[0]);
        Composition::makeWorkspaces(frm);
        frm.startup().initialise();
        frm.resize(900, 700);
        frm.show();
        QCoreApplication::processEvents();
        ASSERT_LT(docks[1]->x(), docks[0]->x());
        FakeMessages msgs;
        ASSERT_TRUE(frm.close());
    }
    const IniFile space(prog(QStringLiteral("Spaces/lstspc0.spc")));
    EXPECT_EQ(space.readString(QStringLiteral("tool_test1"), QStringLiteral("S")), QStringLiteral("0"));
    EXPECT_EQ(space.readString(QStringLiteral("tool_test0"), QStringLiteral("S")), QStringLiteral("1"));

    restart();
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    const auto docks = addPanels(frm);
    frm.addDockWidget(Qt::BottomDockWidgetArea, docks[0]);
    frm.addDockWidget(Qt::BottomDockWidgetArea, docks[1]);
    Composition::makeWorkspaces(frm);
    frm.startup().initialise();
    frm.resize(900, 700);
    frm.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(docks[0]->isVisible() && docks[1]->isVisible());
    EXPECT_LT(docks[1]->x(), docks[0]->x());
    FakeMessages msgs;
    frm.close();
}

TEST_F(Life, AStartWithAWorkspaceDoesNotMakeTheInputDialog)
{
    // The input dialog holds every panel: the workspace's sections wait for it rather than make it.
    QDir().mkpath(prog(QStringLiteral("Spaces")));
    const QString text = QStringLiteral("\uFEFF[New_Html]\r\nSaveData=1\r\nCharset=iso-8859-2\r\n");
    QFile space(prog(QStringLiteral("Spaces/lstspc0.spc")));
    ASSERT_TRUE(space.open(QIODevice::WriteOnly));
    space.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    space.close();
    for (int run = 0; run < 2; ++run) {
        restart();
        LangDefinitions definitions;
        MainWindow frm(definitions, life.get());
        Composition::makeWindowFeatures(frm);
        frm.startup().initialise();
        frm.show();
        EXPECT_EQ(frm.secondaryWindows().tableWindow(QStringLiteral("fbeker")), nullptr) << "start " << run;
        FakeMessages msgs;
        frm.close();
    }
}

TEST_F(Life, TheClipboardHistoryOptionsComeBackWithTheWorkspace)
{
    QDir().mkpath(prog(QStringLiteral("Spaces")));
    const QString text = QStringLiteral("\uFEFF[ClipBoard]\r\nCount=7\r\nHistory_Anything=1\r\nHistory_NRV=0\r\n");
    QFile space(prog(QStringLiteral("Spaces/lstspc0.spc")));
    ASSERT_TRUE(space.open(QIODevice::WriteOnly));
    space.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    space.close();
    {
        nrv::startingUp = true;
        LangDefinitions definitions;
        MainWindow frm(definitions, life.get());
        Composition::makeEditing(frm, life.get(), &frm);
        Composition::makeWorkspaces(frm);
        frm.startup().initialise();
        frm.show();
        QAction* size = frm.action(cmd::mi_clipbrd3);
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->property("Tag").toInt(), 7);
        EXPECT_TRUE(size->text().contains(QLatin1Char('7'))) << size->text().toStdString();
        EXPECT_TRUE(frm.action(cmd::mi_clipbrd0)->isChecked());
        EXPECT_FALSE(frm.action(cmd::mi_clipbrd7)->isChecked());
        frm.action(cmd::mi_clipbrd7)->trigger();
        FakeMessages msgs;
        ASSERT_TRUE(frm.close());
    }
    const IniFile saved(prog(QStringLiteral("Spaces/lstspc0.spc")));
    EXPECT_EQ(saved.readString(QStringLiteral("ClipBoard"), QStringLiteral("Count")), QStringLiteral("7"));
    EXPECT_EQ(saved.readString(QStringLiteral("ClipBoard"), QStringLiteral("History_Anything")), QStringLiteral("0"));
    EXPECT_EQ(saved.readString(QStringLiteral("ClipBoard"), QStringLiteral("History_NRV")), QStringLiteral("1"));
}

// A document opened by name is in the workspace before the program closes.
TEST_F(Life, AnOpenedDocumentIsSavedIntoTheWorkspaceAtOnce)
{
    QTemporaryDir work;
    const QString a = writeFileBytes(work.filePath(QStringLiteral("a.txt")), "alma\n");
    nrv::startingUp = true;
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    Composition::makeWorkspaces(frm);
    frm.startup().initialise();
    frm.show();
    ASSERT_FALSE(nrv::startingUp);
    ASSERT_GE(frm.openDocument(a), 0);
    frm.openDocument(a); // its tab again: no second save is asked for
    QCoreApplication::processEvents();
    const IniFile space(prog(QStringLiteral("Spaces/lstspc0.spc")));
    EXPECT_EQ(space.readString(QStringLiteral("OpenedFiles"), QStringLiteral("F0")), a);
    EXPECT_FALSE(QFileInfo::exists(prog(QStringLiteral("Spaces/last.tmp"))));
    FakeMessages msgs;
    frm.close();
}

// A tool bar the user floated floats again after a restart, and where it was; a workspace written
// without the window's layout still loads, with that bar docked.
TEST_F(Life, AFloatingToolBarFloatsAgainAfterARestart)
{
    const auto addBars = [](MainWindow& frm) {
        std::array<QToolBar*, 2> bars{};
        for (int i = 0; i < 2; ++i) {
            bars[i] = new QToolBar(&frm);
            bars[i]->setObjectName(QStringLiteral("tool_testbar%1").arg(i));
            bars[i]->addAction(QStringLiteral("Gomb %1").arg(i));
            frm.addToolBar(Qt::TopToolBarArea, bars[i]);
        }
        return bars;
    };
    const auto start = [&](auto&& withBars) {
        restart();
        LangDefinitions definitions;
        MainWindow frm(definitions, life.get());
        const auto bars = addBars(frm);
        Composition::makeWorkspaces(frm);
        frm.startup().initialise();
        frm.resize(900, 600);
        frm.show();
        QCoreApplication::processEvents();
        withBars(frm, bars);
        FakeMessages msgs;
        ASSERT_TRUE(frm.close());
    };
    QPoint floatedAt;
    start([&](MainWindow& frm, const std::array<QToolBar*, 2>& bars) {
        floatByDragging(bars[1], frm.mapToGlobal(QPoint(300, 400)));
        ASSERT_TRUE(bars[1]->isFloating());
        frm.addToolBar(Qt::LeftToolBarArea, bars[0]);
        floatedAt = bars[1]->pos();
    });
    const QString spacePath = prog(QStringLiteral("Spaces/lstspc0.spc"));
    {
        const IniFile space(spacePath);
        EXPECT_EQ(space.readString(QStringLiteral("tool_testbar1"), QStringLiteral("W")), QString());
        EXPECT_EQ(space.readString(QStringLiteral("tool_testbar0"), QStringLiteral("W")), QStringLiteral("dockleft"));
        EXPECT_FALSE(space.readString(QStringLiteral("Tool"), QStringLiteral("WindowLayout")).isEmpty());
    }

    start([&](MainWindow& frm, const std::array<QToolBar*, 2>& bars) {
        EXPECT_TRUE(bars[1]->isFloating());
        EXPECT_TRUE(bars[1]->isVisible());
        EXPECT_TRUE(bars[1]->updatesEnabled()); // it draws itself
        EXPECT_EQ(bars[1]->pos(), floatedAt);
        EXPECT_EQ(frm.toolBarArea(bars[0]), Qt::LeftToolBarArea);
    });

    // The bar's own keys still hold: a place off the screen is pulled back onto it.
    {
        IniFile space(spacePath);
        space.writeString(QStringLiteral("tool_testbar1"), QStringLiteral("X"), QStringLiteral("5000"));
        space.writeString(QStringLiteral("tool_testbar1"), QStringLiteral("Y"), QStringLiteral("5000"));
        ASSERT_TRUE(space.saveAs(spacePath));
    }
    start([&](MainWindow& frm, const std::array<QToolBar*, 2>& bars) {
        ASSERT_TRUE(bars[1]->isFloating());
        const QRect screen = frm.screen()->availableGeometry();
        EXPECT_EQ(bars[1]->geometry().right(), screen.right());
        EXPECT_EQ(bars[1]->geometry().bottom(), screen.bottom());
    });

    // A file of an earlier version, without the window's layout: the bars take their docks.
    {
        IniFile space(spacePath);
        space.deleteKey(QStringLiteral("Tool"), QStringLiteral("WindowLayout"));
        ASSERT_TRUE(space.saveAs(spacePath));
    }
    start([&](MainWindow& frm, const std::array<QToolBar*, 2>& bars) {
        EXPECT_FALSE(bars[1]->isFloating());
        EXPECT_TRUE(bars[1]->isVisible());
        EXPECT_EQ(frm.toolBarArea(bars[0]), Qt::LeftToolBarArea);
    });
}

// The palette shows as its setting says: a workspace whose layout was saved with it hidden does
// not hide it again.
TEST_F(Life, ThePaletteFollowsItsSettingNotTheLayoutOfTheWorkspace)
{
    const auto start = [&](auto&& withPalette) {
        restart();
        LangDefinitions definitions;
        MainWindow frm(definitions, life.get());
        auto* users = new QToolBar(&frm); // a user command gives the palette a page
        users->setObjectName(QStringLiteral("tool_useractions"));
        users->addAction(QStringLiteral("Parancs"))->setObjectName(QStringLiteral("toolbaritem1"));
        frm.addToolBar(Qt::TopToolBarArea, users);
        Composition::makeWorkspaces(frm);
        frm.startup().initialise();
        frm.resize(900, 600);
        frm.show();
        QCoreApplication::processEvents();
        auto* palette = frm.findChild<QToolBar*>(QStringLiteral("pcompbar"));
        ASSERT_NE(palette, nullptr);
        withPalette(palette);
        FakeMessages msgs;
        ASSERT_TRUE(frm.close());
    };
    start([](QToolBar* palette) {
        EXPECT_TRUE(palette->isVisible());
        palette->hide(); // the layout is saved with it hidden
    });
    writeIni(QStringLiteral("config.ini"), QStringLiteral("CompPalette"), QStringLiteral("Visible"), QStringLiteral("1"));
    start([](QToolBar* palette) { EXPECT_TRUE(palette->isVisible()); });
}

TEST_F(Life, AFilePanelShownAtCloseComesBackListingItsFolderWithItsCommandTicked)
{
    // The layout shows the panel while the start still keeps the commands off: the command runs
    // all the same, so the panel lists its folder and its command is ticked.
    for (int run = 0; run < 2; ++run) {
        restart();
        LangDefinitions definitions;
        MainWindow frm(definitions, life.get());
        Composition::makeWindowFeatures(frm);
        if (!frm.features().workspaces)
            Composition::makeWorkspaces(frm);
        frm.startup().initialise();
        frm.resize(1000, 700);
        frm.show();
        QCoreApplication::processEvents();
        FileManagerFeature* files = frm.features().fileManager;
        ASSERT_NE(files, nullptr);
        QAction* show = frm.action(cmd::mi_filebar);
        if (run == 0) {
            EXPECT_FALSE(files->panelShown());
            show->trigger();
            QCoreApplication::processEvents();
        } else {
            EXPECT_TRUE(files->panelShown());
            EXPECT_TRUE(show->isChecked());
            EXPECT_TRUE(QTest::qWaitFor([files] { return files->pane()->hasListed(); }, 10000)); // listed on a worker
        }
        FakeMessages msgs;
        ASSERT_TRUE(frm.close());
    }
}

TEST_F(Life, AnEmptyStartHoldsOneDocumentForItsOneTab)
{
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    Composition::makeWindowFeatures(frm);
    frm.startup().initialise();
    frm.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(frm.documents()->tabs().count(), 1);
    EXPECT_EQ(frm.documents()->documents().count(), 1);
    int carriers = 0;
    for (QWidget* w : QApplication::allWidgets())
        carriers += w->objectName() == QLatin1String("textBufferCarrier") ? 1 : 0;
    EXPECT_EQ(carriers, 0); // the tab's editor answers for the text: no hidden view beside it
    FakeMessages msgs;
    frm.close();
}

// The about box looks at the marker file again; a run started with --developer keeps its mode.
TEST_F(Life, TheAboutBoxKeepsADeveloperRunInDeveloperMode)
{
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    Composition::makeFeatures(frm);
    frm.startup().initialise();
    frm.show();
    nrv::developerSwitch = true;
    frm.startup().setDebugMode(true, false);
    frm.action(cmd::mi_showabout)->trigger();
    EXPECT_TRUE(nrv::developerMode);
    // Without the switch and without the marker file the about box switches the mode off.
    nrv::developerSwitch = false;
    frm.action(cmd::mi_showabout)->trigger();
    EXPECT_FALSE(nrv::developerMode);
}

// The notes cannot be written at the close (a folder stands where their file goes): the close
// used to drop the error, and the notes typed this run were lost. The failed-saves box names the
// notes file and why, and where a copy of the notes was kept.
TEST_F(Life, AFailedNotesSaveAtTheCloseIsReportedAndTheNotesAreKept)
{
    LangDefinitions definitions;
    MainWindow frm(definitions, life.get());
    Composition::makeFeatures(frm);
    frm.startup().initialise();
    frm.show();
    NotesPanel* notes = frm.features().notes->panel();
    ASSERT_NE(notes, nullptr);
    const QString typed = QStringLiteral("[teendők]\nárvíztűrő tükörfúrógép");
    notes->memo()->setPlainText(typed);
    ASSERT_TRUE(QDir().mkpath(notes->filePath()));
    nrv::settings().setText(Setting::ProgramAlert, QStringLiteral("1"));
    FakeMessages msgs;
    msgs.answer = Answer::No;
    EXPECT_TRUE(frm.close());
    const QString failed = frm.closeSequence().failedSaves().join(QLatin1Char('\n'));
    EXPECT_TRUE(failed.contains(QStringLiteral(" (") + notes->filePath() + QLatin1Char(')'))) << failed.toStdString();
    ASSERT_FALSE(msgs.shown.isEmpty());
    EXPECT_TRUE(msgs.shown.last().text.startsWith(QStringLiteral("A következő állományok mentése nem sikerült:")));
    EXPECT_TRUE(msgs.shown.last().text.contains(notes->filePath()));
    // The copy it names holds the notes as their file would.
    const QString copy = failed.section(QStringLiteral("; a jegyzetek másolata: "), 1).section(QLatin1Char('\n'), 0, 0);
    ASSERT_FALSE(copy.isEmpty()) << failed.toStdString();
    QString kept;
    ASSERT_TRUE(NotesText::load(copy, &kept));
    EXPECT_EQ(kept, typed);
}
