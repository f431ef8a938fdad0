// The reference pages where the window joins them to other areas: the left panel's page and dock
// at the start, F1 over the lists and bars of other areas, the left panel's help window, and the
// help-files tool bar. The reference pages' own commands are tested in the preview area.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "ComposedWindowTest.h"
#include "FakeLauncher.h"
#include "TestSupport.h"
#include "app/FeatureSet.h"
#include "app/MainWindow.h"
#include "editor/lang/LangActions.h"
#include "app/Composition.h"
#include "app/ContextHelpSteps.h"
#include "preview/help/HelpPages.h"
#include "app/frame/ProgramWindows.h"
#include "app/SecondaryWindows.h"
#include "app/frame/MessageCentre.h"
#include "app/frame/TopMessageBar.h"
#include "core/ProgramFolders.h"
#include "core/windows/WindowTable.h"
#include "documents/completion/CompletionFeature.h"
#include "editor/completion/CompletionCommand.h"
#include "editor/completion/CompletionProposal.h"
#include "html/emmet/EmmetCommand.h"
#include "preview/help/HelpWindow.h"
#include "tools/references/ReferenceFilesBar.h"
#include "tools/references/ReferenceMenu.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/LangDefinitions.h"
#include "preview/help/ReferencePanel.h"
#include "preview/help/OfflineReference.h"

namespace {
class OfflineReferenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.values[Setting::ReferencesReferenceListDir] = "Modules\\Offline_Docs";
        definitions.setText(LangDefinitions::defaultText());
        w = std::make_unique<MainWindow>(definitions);
        references.reset(Composition::makeReferences(*w));
        writeFileBytes(folder.file("Modules/Offline_Docs/HTML_QuickList_H.html"), "<p id=\"td\">td</p>");
    }
    void TearDown() override
    {
        references.reset();
        w.reset();
    }
    // The help tool bar's boxes are made when the bar is first set visible.
    QComboBox* helpBarBox(const char* name)
    {
        w->findChild<QToolBar*>("tool_basic4")->show();
        QCoreApplication::processEvents();
        return w->findChild<QComboBox*>(name);
    }

    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions; // outlives the window
    std::unique_ptr<MainWindow> w;
    std::unique_ptr<OfflineReference> references;
};
} // namespace

// The workspace may leave the reference page in front before the window shows: showing it then
// chooses the first page, as a switch to the page does.
TEST_F(OfflineReferenceTest, AStartWithTheReferencePageInFrontChoosesItsFirstPage)
{
    w->findChild<QStackedWidget*>("pgBal")->setCurrentIndex(1);
    w->findChild<QDockWidget*>("tool_left")->show();
    EXPECT_EQ(references->panel()->pageList()->count(), 0);
    w->show();
    EXPECT_EQ(references->panel()->pageList()->currentText(), "HTML_QuickList_H");
    EXPECT_EQ(helpBarBox("crhlp")->count(), 1);
}

// The workspace may put the reference page in front before the references are wired: the dock
// is named after it all the same.
TEST_F(OfflineReferenceTest, TheReferencePageInFrontBeforeTheReferencesAreMadeNamesTheDock)
{
    references.reset();
    auto* pages = w->findChild<QStackedWidget*>("pgBal");
    auto* dock = w->findChild<QDockWidget*>("tool_left");
    pages->setCurrentIndex(1);
    dock->setWindowTitle("Kijelző");
    references.reset(Composition::makeReferences(*w));
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_FALSE(pages->currentWidget()->windowTitle().isEmpty());
    EXPECT_EQ(dock->windowTitle(), pages->currentWidget()->windowTitle());
}

// F1 looks at what is open in the document before the controls: the tag completion list (the
// quick reference at its tag), the bar of a file changed outside (the comparison), the Emmet
// list (the Emmet reference); then an open ruler or download centre names the page.
TEST_F(OfflineReferenceTest, F1FollowsTheListsAndBarsOpenInTheDocument)
{
    FakeLauncher launcher;
    FakeMessages messages;
    settings.values[Setting::ProgramAutoReplace] = "1";
    settings.values[Setting::EdithelpAutoCompletionParamDelimiter] = "\"";
    ProgramFolders::installShippedFiles();
    writeFileBytes(folder.file("Modules/Offline_Docs/HTML_QuickList_H.html"), "<p id=\"a\">a</p>");
    writeFileBytes(folder.file("Modules/Offline_Docs/emmet.html"), "<p>emmet</p>");
    Composition::makeEmmet(*w);
    contextHelp::installSteps(w->help(), {w->features(), w->messageCentre(), w->secondaryWindows(), w->actionRegistry()});
    w->show();
    std::unique_ptr<CompletionFeature> completion(Composition::makeCompletion(*w, nullptr));
    const QString file = folder.file("page.html");
    writeFileBytes(file, "<p>\n");
    w->openDocument(file);
    DocEditor* e = w->editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->setSelStart(e->buffer().textLength());

    // The tag list of "<a ".
    CompletionProposal* tags = completion->command().tagList();
    tags->timerInterval = 1;
    QWidget* keys = e;
    while (keys->focusProxy())
        keys = keys->focusProxy();
    for (QChar c : QStringLiteral("<a ")) {
        const int key = c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(keys, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(keys, &release);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return tags->isVisible(); }));
    w->help().openHelp();
    EXPECT_FALSE(tags->isVisible());
    EXPECT_EQ(references->panel()->pageList()->currentText(), "HTML_QuickList_H");
    EXPECT_EQ(references->panel()->lastAddress().fragment(), "a");

    // The bar of the file changed outside: the comparison starts and the bar goes.
    w->messageCentre().showTopMessage(-1, "changed", 2, 4);
    TopMessageBar* bar = w->messageCentre().topMessage(-1);
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->isHidden());
    w->help().openHelp();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(launcher.opened.isEmpty());

    // The Emmet list of an empty line.
    definitions.setModeCaption("HTML");
    e = w->editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->buffer().setText("  ");
    e->setSelStart(2);
    w->features().emmet->run(false);
    ASSERT_TRUE(w->features().emmet->completionList()->isVisible());
    w->help().openHelp();
    EXPECT_FALSE(w->features().emmet->completionList()->isVisible());
    EXPECT_EQ(references->panel()->pageList()->currentText(), "emmet");
    EXPECT_TRUE(launcher.opened.isEmpty());

    // Open windows: the download centre wins over the ruler.
    WindowTable& windows = w->secondaryWindows().windows();
    for (const char* name : {"frmruler", "frmupdate"})
        windows.setFactory(QString::fromLatin1(name), [] { return new QWidget; });
    EXPECT_EQ(contextHelp::fallbackTopic(w->secondaryWindows(), w->actionRegistry()), "");
    ASSERT_TRUE(windows.create("frmruler"));
    windows.window("frmruler")->show();
    EXPECT_EQ(contextHelp::fallbackTopic(w->secondaryWindows(), w->actionRegistry()), "ruler");
    w->help().openHelp();
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened.first().fileName(), "ruler.html");
    ASSERT_TRUE(windows.create("frmupdate"));
    windows.window("frmupdate")->show();
    EXPECT_EQ(contextHelp::fallbackTopic(w->secondaryWindows(), w->actionRegistry()), "update");
    completion.reset();
}

// "Súgó" of the left panel: the panel's help page at the section of the page in front.
TEST_F(OfflineReferenceTest, LeftPanelHelpOpensTheSectionOfThePageInFront)
{
    ProgramFolders::installShippedFiles();
    ProgramWindows* helpWindows = Composition::makeHelpWindows(*w);
    QAction* help = w->actionRegistry().actionToPlace(cmd::mi_lefthelp);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isEnabled());
    EXPECT_TRUE(w->findChild<QDockWidget*>("tool_left")->actions().contains(help));
    w->findChild<QStackedWidget*>("pgBal")->setCurrentIndex(1);
    help->trigger();
    HelpWindow* window = helpWindows->helpWindow();
    ASSERT_NE(window, nullptr);
    const QUrl shown(window->addressBox()->currentText());
    EXPECT_EQ(shown.fileName(), "left-toolbar.html");
    EXPECT_EQ(shown.fragment(), "2");
    window->close();
}

// The help-files tool bar: a button per folder of the help folder; a file chosen from it opens
// and becomes the quick item, which F1 opens when it searches the current manual.
TEST_F(OfflineReferenceTest, HelpFilesBarKeepsTheFileChosenLastForF1)
{
    FakeLauncher launcher;
    FakeMessages messages;
    settings.values[Setting::ReferencesCHMHelpDir] = "Modules\\Docs";
    const QString chm = folder.file("Modules/Docs/PHP/php_manual_hu.chm");
    writeFileBytes(chm, "ITSF");
    writeFileBytes(folder.file("Modules/Docs/Old/win.hlp"), "?_");
    QToolBar* bar = w->actionRegistry().toolBar(cmd::toolbar::tool_chmhelpfiles);
    ASSERT_NE(bar, nullptr);
    auto* files = new ReferenceFilesBar(bar);
    references->setHelpFiles(files);
    // No file chosen yet: the quick item shows, disabled, and names the help folder.
    EXPECT_TRUE(files->quickItem()->isVisible());
    EXPECT_FALSE(files->quickItem()->isEnabled());
    EXPECT_TRUE(files->quickItem()->toolTip().endsWith(folder.file("Modules/Docs")));
    files->rebuild(ReferenceMenu::scan(ReferenceMenu::folder()));
    // A button per group; its menu lists the files of its own folder only.
    QStringList groups;
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->menu()) {
            groups << b->text();
            emit b->menu()->aboutToShow();
            QStringList listed;
            for (QAction* item : b->menu()->actions())
                listed << item->statusTip();
            EXPECT_EQ(listed,
                      QStringList(folder.file("Modules/Docs/" + b->text() + (b->text() == "PHP" ? "/php_manual_hu.chm" : "/win.hlp"))));
        }
    groups.sort();
    EXPECT_EQ(groups, QStringList({"Old", "PHP"}));

    // With no file chosen, F1 on the current manual finds nothing to open.
    w->actionRegistry().trigger(cmd::mi_helpopt2);
    EXPECT_EQ(settings.values.value(Setting::EditorHelpMode), "2");
    DocEditor* e = w->editorAt(-1);
    e->buffer().setText("print x");
    e->setSelStart(2);
    definitions.ActualProgLanguage = "php";
    EXPECT_FALSE(references->lookUpDocument());

    files->chooseFile(chm);
    EXPECT_TRUE(files->quickItem()->isEnabled());
    EXPECT_EQ(files->quickItem()->text(), "php_manual_hu");
    EXPECT_EQ(files->quickFile(), chm);
    EXPECT_EQ(settings.values.value(Setting::EditorActualCHMFile), chm);
    EXPECT_EQ(bar->toolTip(), "Aktuális súgó állomány: php_manual_hu.chm");
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_TRUE(references->lookUpDocument());
    ASSERT_EQ(launcher.opened.size(), 2);
    EXPECT_EQ(launcher.opened.last().toLocalFile(), chm);

    // A ".hlp" file has no viewer here: that is said, and nothing is opened.
    files->chooseFile(folder.file("Modules/Docs/Old/win.hlp"));
    EXPECT_EQ(launcher.opened.size(), 2);
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.contains("win.hlp"));
}

// Choosing a language whose definition names a book puts that book on the window's quick item
// of the help-files tool bar; the file the user chose last stays stored.
TEST_F(ComposedWindowTest, TheLanguagesOwnBookShowsOnTheHelpFilesBar)
{
    definitions.setText(LangDefinitions::defaultText());
    settings.values[Setting::ReferencesCHMHelpDir] = "Modules\\Docs";
    settings.values[Setting::EditorActualCHMFile] = "/kept/by/the/user.chm";
    auto* bar = w.findChild<ReferenceFilesBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(w.features().langActions, nullptr);
    w.features().langActions->chooseMode("HTML", 0);
    EXPECT_EQ(bar->quickItem()->text(), "html_reference.chm");
    EXPECT_TRUE(bar->quickFile().endsWith("Modules/Docs/HTML/html_reference.chm")) << bar->quickFile().toStdString();
    EXPECT_EQ(settings.values.value(Setting::EditorActualCHMFile), "/kept/by/the/user.chm");
}
