// The reference pages in the main window offscreen: Shift+F1 at a tag, F1's look-up of the
// word at the caret, opening a page by name, and the help tool bar's list.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QStackedWidget>

#include "FakeLauncher.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/ReferenceWiring.h"
#include "core/TextTables.h"
#include "core/capabilities/ReferenceDocuments.h"
#include "core/commands/CommandIds.h"
#include "core/workspace/WorkspaceSections.h"
#include "utils/IniFile.h"
#include "editor/control/DocEditor.h"
#include "editor/lang/LangDefinitions.h"
#include "preview/help/ReferencePanel.h"

namespace {
class ReferenceWiringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.values[Setting::ReferencesReferenceListDir] = "Modules\\Offline_Docs";
        definitions.setText(LangDefinitions::defaultText());
        w = std::make_unique<MainWindow>(definitions);
        references = std::make_unique<ReferenceWiring>(*w, [] { return nullptr; });
        writeFileBytes(folder.file("Modules/Offline_Docs/HTML_QuickList_H.html"), "<p id=\"td\">td</p>");
    }
    void TearDown() override
    {
        references.reset();
        w.reset();
    }
    int leftPage() const { return w->findChild<QStackedWidget*>("pgBal")->currentIndex(); }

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
    EXPECT_EQ(w->action(cmd::mirefhelp)->shortcut(), QKeySequence(QStringLiteral("Shift+F1")));
    DocEditor* e = w->editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->setText("<table><tr><TD>x</TD></tr>");
    e->setSelStart(19); // inside "</TD>"
    w->action(cmd::mirefhelp)->trigger();
    EXPECT_EQ(references->panel()->lastAddress().fragment(), "td");
    EXPECT_EQ(references->panel()->pageList()->currentText(), "HTML_QuickList_H");
    EXPECT_EQ(leftPage(), 1);
    // The help tool bar's list follows the panel's.
    auto* toolList = w->findChild<QComboBox*>("crhlp");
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
    auto* phrases = w->findChild<QComboBox*>("chlp");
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
