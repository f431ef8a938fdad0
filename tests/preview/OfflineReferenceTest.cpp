// The offline reference pages over a window host that holds the documents: Shift+F1 at a tag,
// F1's look-up of the word at the caret, opening a page by name, the help tool bar's lists, and
// the help menu's manual with a word selected.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "../documents/DocumentsHostTestSupport.h"
#include "FakeLauncher.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/capabilities/ReferenceDocuments.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/spaces/WorkspaceSections.h"
#include "core/windows/WindowTable.h"
#include "preview/PreviewFeature.h"
#include "preview/help/HelpPages.h"
#include "editor/control/TextBuffer.h"
#include "preview/help/OfflineReference.h"
#include "preview/help/ReferencePanel.h"
#include "utils/IniFile.h"

namespace {
class OfflineReferenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.values[Setting::ReferencesReferenceListDir] = "Modules\\Offline_Docs";
        definitions.setText(LangDefinitions::defaultText());
        host = std::make_unique<DocumentsWindowHost>(definitions);
        windows = std::make_unique<WindowTable>(&host->window, nullptr, &host->registry);
        references.reset(PreviewFeature::addReferencePages(*host, *windows, &definitions));
        writeFileBytes(folder.file("Modules/Offline_Docs/HTML_QuickList_H.html"), "<p id=\"td\">td</p>");
    }
    void TearDown() override
    {
        references.reset();
        windows.reset();
        host.reset();
    }
    // The help tool bar's boxes are made when the bar is first set visible.
    QComboBox* helpBarBox(const char* name)
    {
        host->window.findChild<QToolBar*>("tool_basic4")->show();
        QCoreApplication::processEvents();
        return host->window.findChild<QComboBox*>(name);
    }

    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions; // outlives the host
    std::unique_ptr<DocumentsWindowHost> host;
    std::unique_ptr<WindowTable> windows;
    std::unique_ptr<OfflineReference> references;
};
} // namespace

TEST_F(OfflineReferenceTest, ShiftF1OpensTheQuickReferenceAtTheTagAroundTheCaret)
{
    EXPECT_EQ(nrv::referenceDocuments(), references.get());
    EXPECT_EQ(host->registry.actionToPlace(cmd::mirefhelp)->shortcut(), QKeySequence(QStringLiteral("Shift+F1")));
    DocEditor* e = host->editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->buffer().setText("<table><tr><TD>x</TD></tr>");
    e->setSelStart(19); // inside "</TD>"
    host->registry.actionToPlace(cmd::mirefhelp)->trigger();
    EXPECT_EQ(references->panel()->lastAddress().fragment(), "td");
    EXPECT_EQ(references->panel()->pageList()->currentText(), "HTML_QuickList_H");
    EXPECT_TRUE(host->leftPageShown(host->leftPages.value(1)));
    // The help tool bar's list follows the panel's.
    auto* toolList = helpBarBox("crhlp");
    ASSERT_NE(toolList, nullptr);
    EXPECT_EQ(toolList->count(), 1);
}

TEST_F(OfflineReferenceTest, F1LooksUpTheWordAtTheCaretWhereTheSettingSays)
{
    FakeLauncher launcher;
    DocEditor* e = host->editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->buffer().setText("print ábra");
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
TEST_F(OfflineReferenceTest, TheHelpCommandOpensTheManualWithAWordSelected)
{
    FakeLauncher launcher;
    writeFileBytes(folder.file("Data/help/welcome.html"), "<title>Tartalom</title>");
    HelpPages help(host->registry, host->activeDocument());
    help.connectCommands(&host->window, &host->window);
    host->window.show();
    host->window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host->window));
    DocEditor* e = host->editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->buffer().setText("print ábra");
    e->setSelStart(6);
    e->setSelLength(4);
    e->setFocus();
    definitions.ActualProgLanguage = "html";
    settings.values[Setting::EditorHelpMode] = "1";
    settings.values[Setting::EdithelpOnlineHelpPagePlace] = "0";
    EXPECT_TRUE(host->registry.actionToPlace(cmd::mi_openhelp)->shortcut().isEmpty());
    EXPECT_EQ(host->registry.actionToPlace(cmd::mi_helpall)->shortcut(), QKeySequence(Qt::Key_F1));
    host->registry.actionToPlace(cmd::mi_openhelp)->trigger();
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_TRUE(launcher.opened.first().isLocalFile()) << qPrintable(launcher.opened.first().toString());
    EXPECT_EQ(launcher.opened.first().fileName(), "welcome.html");
}

TEST_F(OfflineReferenceTest, OpeningByNameNeedsTheNameInTheList)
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
TEST_F(OfflineReferenceTest, SearchPhrasesComeBackWithTheWorkspace)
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

// The help tool bar starts hidden with its commands only; its boxes come with its first showing,
// holding what came before them: the pages listed, the phrases of the workspace, the F1 place.
TEST_F(OfflineReferenceTest, TheHelpBarsBoxesComeWithItsFirstShowing)
{
    auto* bar = host->window.findChild<QToolBar*>("tool_basic4");
    ASSERT_NE(bar, nullptr);
    bar->hide();
    host->window.resize(400, 300);
    host->window.show();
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
    host->registry.actionToPlace(cmd::mi_helpopt3)->trigger();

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
    host->window.resize(4000, host->window.height());
    QCoreApplication::processEvents();
    ASSERT_TRUE(phrases->isEditable());
    EXPECT_EQ(phrases->lineEdit()->placeholderText(), "Keresett kifejezés");
    EXPECT_EQ(phrases->currentText(), "flexbox");
    EXPECT_EQ(phrases->sizeHint(), editable.sizeHint());
    EXPECT_EQ(bar->findChild<QToolButton*>("subhelp")->toolTip().section(": ", 1), host->registry.actionToPlace(cmd::mi_helpopt3)->text());
}
