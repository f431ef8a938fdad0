// The reference pages in the main window offscreen: Shift+F1 at a tag, F1's look-up of the
// word at the caret, opening a page by name, and the help tool bar's list.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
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
#include "core/TextTables.h"
#include "core/capabilities/ReferenceDocuments.h"
#include "core/commands/CommandIds.h"
#include "core/workspace/WorkspaceSections.h"
#include "utils/IniFile.h"
#include "editor/control/DocEditor.h"
#include "editor/lang/LangDefinitions.h"
#include "preview/help/ReferencePanel.h"
#include "preview/help/ReferenceWiring.h"

namespace {
class ReferenceWiringTest : public ::testing::Test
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
    int leftPage() const { return w->findChild<QStackedWidget*>("pgBal")->currentIndex(); }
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
    std::unique_ptr<ReferenceWiring> references;
};
} // namespace

TEST_F(ReferenceWiringTest, ShiftF1OpensTheQuickReferenceAtTheTagAroundTheCaret)
{
    EXPECT_EQ(nrv::referenceDocuments(), references.get());
    EXPECT_EQ(w->actionRegistry().actionToPlace(cmd::mirefhelp)->shortcut(), QKeySequence(QStringLiteral("Shift+F1")));
    DocEditor* e = w->editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->setText("<table><tr><TD>x</TD></tr>");
    e->setSelStart(19); // inside "</TD>"
    w->actionRegistry().trigger(cmd::mirefhelp);
    EXPECT_EQ(references->panel()->lastAddress().fragment(), "td");
    EXPECT_EQ(references->panel()->pageList()->currentText(), "HTML_QuickList_H");
    EXPECT_EQ(leftPage(), 1);
    // The help tool bar's list follows the panel's.
    auto* toolList = helpBarBox("crhlp");
    ASSERT_NE(toolList, nullptr);
    EXPECT_EQ(toolList->count(), 1);
}

TEST_F(ReferenceWiringTest, F1LooksUpTheWordAtTheCaretWhereTheSettingSays)
{
    FakeLauncher launcher;
    DocEditor* e = w->editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->setText("print ábra");
    e->setSelStart(8);
    definitions.ActualProgLanguage = "php";
    settings.values[Setting::EditorHelpMode] = "1";
    settings.values[Setting::EdithelpOnlineHelpPagePlace] = "0";
    ASSERT_TRUE(references->lookUpDocument());
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_TRUE(launcher.opened.first().toString().contains("ábra")) << qPrintable(launcher.opened.first().toString());
    EXPECT_TRUE(launcher.opened.first().toEncoded().contains("%C3%A1bra")) << qPrintable(launcher.opened.first().toString());

    // The reference files: the quick reference at the word.
    settings.values[Setting::EditorHelpMode] = "3";
    e->setSelStart(2);
    ASSERT_TRUE(references->lookUpDocument());
    EXPECT_EQ(references->panel()->lastAddress().fragment(), "print");
    EXPECT_EQ(launcher.opened.size(), 1);

    // No language, no look-up.
    definitions.ActualProgLanguage.clear();
    definitions.setModeCaption(QString());
    EXPECT_FALSE(references->lookUpDocument());
}

// The help menu's "Súgó" opens the manual even with a word selected in the document; F1 is the
// key of the context help, which may look the word up.
TEST_F(ReferenceWiringTest, TheHelpCommandOpensTheManualWithAWordSelected)
{
    FakeLauncher launcher;
    writeFileBytes(folder.file("Data/help/welcome.html"), "<title>Tartalom</title>");
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    DocEditor* e = w->editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->setText("print ábra");
    e->setSelStart(6);
    e->setSelLength(4);
    e->setFocus();
    definitions.ActualProgLanguage = "html";
    settings.values[Setting::EditorHelpMode] = "1";
    settings.values[Setting::EdithelpOnlineHelpPagePlace] = "0";
    EXPECT_TRUE(w->actionRegistry().actionToPlace(cmd::mi_openhelp)->shortcut().isEmpty());
    EXPECT_EQ(w->actionRegistry().actionToPlace(cmd::mi_helpall)->shortcut(), QKeySequence(Qt::Key_F1));
    w->actionRegistry().trigger(cmd::mi_openhelp);
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_TRUE(launcher.opened.first().isLocalFile()) << qPrintable(launcher.opened.first().toString());
    EXPECT_EQ(launcher.opened.first().fileName(), "welcome.html");
}

TEST_F(ReferenceWiringTest, OpeningByNameNeedsTheNameInTheList)
{
    FakeMessages messages;
    FakeLauncher launcher;
    settings.values[Setting::EdithelpOnlineHelpPagePlace] = "0";
    references->openDocument("absent");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().kind, "info");
    EXPECT_EQ(messages.shown.first().text, nrv::texts().message(102) + " absent");
    EXPECT_TRUE(launcher.opened.isEmpty());

    references->openDocument("HTML_QuickList_H");
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened.first().toLocalFile(), folder.file("Modules/Offline_Docs/HTML_QuickList_H.html"));
}

// The search box's phrases are kept in the workspace when asked for and come back on top of
// the box in their order, leaving out those already there.
TEST_F(ReferenceWiringTest, SearchPhrasesComeBackWithTheWorkspace)
{
    auto* phrases = helpBarBox("chlp");
    ASSERT_NE(phrases, nullptr);
    phrases->addItems({"flexbox", "grid"});
    const auto saved = [](const WorkspaceParts& parts) {
        IniFile file;
        nrv::workspaceSections().saveAll(file, parts);
        return file;
    };
    EXPECT_FALSE(saved({}).hasSection("OnlineHelpKeywords")); // setting 251 is off
    settings.values[Setting::ReferencesSearchedText] = "1";
    WorkspaceParts noLeftPanel;
    noLeftPanel.leftPanel = false;
    EXPECT_FALSE(saved(noLeftPanel).hasSection("OnlineHelpKeywords"));
    const IniFile file = saved({});
    EXPECT_EQ(file.readString("OnLineHelpKeywords", "A0"), "flexbox");
    EXPECT_EQ(file.readString("OnLineHelpKeywords", "A1"), "grid");

    phrases->clear();
    phrases->addItem("grid2");
    phrases->addItem("grid");
    nrv::workspaceSections().loadAll(file, {});
    QStringList shown;
    for (int i = 0; i < phrases->count(); ++i)
        shown << phrases->itemText(i);
    EXPECT_EQ(shown, (QStringList{"flexbox", "grid2", "grid"}));

    // A single phrase is not worth a section.
    phrases->clear();
    phrases->addItem("egy");
    EXPECT_FALSE(saved({}).hasSection("OnlineHelpKeywords"));
}

// The workspace may leave the reference page in front before the window shows: showing it then
// chooses the first page, as a switch to the page does.
TEST_F(ReferenceWiringTest, AStartWithTheReferencePageInFrontChoosesItsFirstPage)
{
    w->findChild<QStackedWidget*>("pgBal")->setCurrentIndex(1);
    w->findChild<QDockWidget*>("tool_left")->show();
    EXPECT_EQ(references->panel()->pageList()->count(), 0);
    w->show();
    EXPECT_EQ(references->panel()->pageList()->currentText(), "HTML_QuickList_H");
    EXPECT_EQ(helpBarBox("crhlp")->count(), 1);
}

// The help tool bar starts hidden with its commands only; its boxes come with its first showing,
// holding what came before them: the pages listed, the phrases of the workspace, the F1 place.
TEST_F(ReferenceWiringTest, TheHelpBarsBoxesComeWithItsFirstShowing)
{
    auto* bar = w->findChild<QToolBar*>("tool_basic4");
    ASSERT_NE(bar, nullptr);
    bar->hide();
    w->resize(400, 300);
    w->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->findChild<QComboBox*>(), nullptr);
    references->relist();
    IniFile file;
    file.writePrefixedList("OnlineHelpKeywords", "A", {"flexbox", "grid"});
    nrv::workspaceSections().loadAll(file, {});
    settings.values[Setting::ReferencesSearchedText] = "1";
    IniFile saved;
    nrv::workspaceSections().saveAll(saved, {});
    EXPECT_EQ(saved.readString("OnLineHelpKeywords", "A1"), "grid"); // kept while the box is not made
    w->actionRegistry().trigger(cmd::mi_helpopt3);

    bar->show();
    QCoreApplication::processEvents();
    QStringList names;
    for (QAction* a : bar->actions())
        if (QWidget* widget = bar->widgetForAction(a))
            names << widget->objectName();
    EXPECT_EQ(names.mid(names.size() - 4), (QStringList{"subhelp", "crhlp", "chlp", "mihlpidx"}));
    auto* list = bar->findChild<QComboBox*>("crhlp");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0), "HTML_QuickList_H");
    auto* phrases = bar->findChild<QComboBox*>("chlp");
    ASSERT_EQ(phrases->count(), 2);
    EXPECT_EQ(phrases->itemText(0), "flexbox");
    // The phrase box takes its line edit when it first shows, out of the bar's overflow of a
    // narrow window, at the size an editable box has: the bar's layout is the same after.
    EXPECT_FALSE(phrases->isVisible());
    EXPECT_FALSE(phrases->isEditable());
    QComboBox editable(bar);
    editable.setLineEdit(new QLineEdit(&editable));
    editable.setMinimumContentsLength(12);
    editable.addItems({"flexbox", "grid"});
    EXPECT_EQ(phrases->sizeHint(), editable.sizeHint());
    w->resize(4000, w->height());
    QCoreApplication::processEvents();
    ASSERT_TRUE(phrases->isEditable());
    EXPECT_EQ(phrases->lineEdit()->placeholderText(), "Keresett kifejezés");
    EXPECT_EQ(phrases->currentText(), "flexbox");
    EXPECT_EQ(phrases->sizeHint(), editable.sizeHint());
    EXPECT_EQ(bar->findChild<QToolButton*>("subhelp")->toolTip().section(": ", 1), w->actionRegistry().text(cmd::mi_helpopt3));
}

// The workspace may put the reference page in front before the references are wired: the dock
// is named after it all the same.
TEST_F(ReferenceWiringTest, TheReferencePageInFrontBeforeTheWiringNamesTheDock)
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
TEST_F(ReferenceWiringTest, F1FollowsTheListsAndBarsOpenInTheDocument)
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
    e->setSelStart(e->textLength());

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
    e->setText("  ");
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
TEST_F(ReferenceWiringTest, LeftPanelHelpOpensTheSectionOfThePageInFront)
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
TEST_F(ReferenceWiringTest, HelpFilesBarKeepsTheFileChosenLastForF1)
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
    e->setText("print x");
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
