// The status change of the main window offscreen: the position panel, the modified mark and
// the captions of read-only documents, the highlight styles and their submenu.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "documents/window/WindowDocuments.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/LangDefinitions.h"
#include "app/EditorEventWiring.h"
#include "app/frame/PanelStatusBar.h"
#include "documents/model/Document.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/save/SaveActions.h"
#include "editor/marks/HighlightStyles.h"
#include "core/commands/CommandIds.h"
#include "utils/NumberWords.h"

TEST(MainWindowEditorEvents, StatusPanelsAndReadOnlyCaption)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    w.show();
    ASSERT_NE(w.editorAt(-1), nullptr);
    w.editorEventWiring().updateEditorPanels();
    // The start's empty document has no file and so no size record.
    EXPECT_EQ(w.panelStatusBar()->panelText(0), QStringLiteral("1: 1  [1; ?]"));
    EXPECT_TRUE(w.panelStatusBar()->panelText(1).isEmpty());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Page.html"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>a</p>\n<p>b</p>\n");
    f.close();
    w.openDocument(file);
    DocEditor* e = w.editorAt(-1);
    ASSERT_NE(e, nullptr);
    // The caret takes column first, the panel shows line first: {3, 2} reads "2: 3".
    e->setCaretXY({3, 2});
    w.editorEventWiring().updateEditorPanels();
    EXPECT_TRUE(w.panelStatusBar()->panelText(0).startsWith(QStringLiteral("2: 3  [3; ")))
        << w.panelStatusBar()->panelText(0).toStdString();
    // A document read from disk has a size, so the question mark of the unsaved one must be gone.
    EXPECT_FALSE(w.panelStatusBar()->panelText(0).contains(QLatin1Char('?')));

    e->insert(QStringLiteral("x"));
    w.editorEventWiring().updateEditorPanels();
    EXPECT_FALSE(w.panelStatusBar()->panelText(1).isEmpty());
    EXPECT_EQ(w.tabWidget()->tabText(w.tabWidget()->currentIndex()), QStringLiteral("Page.html *"));

    w.actionRegistry().trigger(cmd::mi_readonly);
    w.editorEventWiring().updateEditorPanels();
    // Read-only puts the lower-cased name between bars and drops the star, although the inserted x
    // was not saved by the test.
    EXPECT_EQ(w.tabWidget()->tabText(w.tabWidget()->currentIndex()), QStringLiteral("|| page.html ||"));
}

TEST(MainWindowEditorEvents, HighlightStylesFillTheSubmenu)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    w.editorEventWiring().loadHighlightStyles({});
    ASSERT_NE(w.editorEventWiring().highlightStyles(), nullptr);
    EXPECT_EQ(w.editorEventWiring().highlightStyles()->activeName(), QStringLiteral("SilverGreen"));
    QAction* submenu = w.actionRegistry().actionToPlace(cmd::mihighlightwords);
    ASSERT_TRUE(submenu && submenu->menu());
    QStringList captions;
    for (QAction* a : submenu->menu()->actions())
        if (!a->isSeparator())
            captions << a->text();
    // Separators are skipped for the captions, but the clicks below use raw menu positions; both
    // agree here because the styles stand first.
    EXPECT_EQ(captions.mid(0, 3), (QStringList{"YellowBlack", "BlueWhite", "SilverGreen"}));
    // Choosing an item makes its style the active one; the menu checks it when it opens.
    submenu->menu()->actions().at(1)->trigger();
    EXPECT_EQ(w.editorEventWiring().highlightStyles()->activeName(), QStringLiteral("BlueWhite"));
    // Emitting the signal stands in for opening the menu, so the check marks are refreshed without
    // a popup.
    emit submenu->menu()->aboutToShow();
    EXPECT_TRUE(submenu->menu()->actions().at(1)->isChecked());
    EXPECT_FALSE(submenu->menu()->actions().at(2)->isChecked());
}

// The size panel follows typing, and a save shows the saved file's size at once (it once kept
// the size read at opening until another tab was chosen).
TEST(MainWindowEditorEvents, SizePanelFollowsTypingAndSaving)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    w.show();
    QTemporaryDir dir;
    const QString file = writeFileBytes(dir.filePath(QStringLiteral("Size.html")), "<p>a</p>\n");
    w.openDocument(file);
    DocEditor* e = w.editorAt(-1);
    ASSERT_NE(e, nullptr);
    // Cuts the panel text after its first "; ", so "[1; size]" leaves "size]"; the expected values
    // therefore end in a bracket.
    auto sizeShown = [&w] { return w.panelStatusBar()->panelText(0).section(QStringLiteral("; "), 1); };
    w.editorEventWiring().updateEditorPanels();
    // "<p>a</p>" is 8 bytes and its line feed makes 9.
    EXPECT_EQ(sizeShown(), sizeToText(0, 9) + QLatin1Char(']'));

    e->setCaretXY({1, 2});
    e->insert(QStringLiteral("x"));
    w.editorEventWiring().updateEditorPanels();
    EXPECT_EQ(sizeShown(), sizeToText(0, 10) + QLatin1Char(']'));

    w.actionRegistry().trigger(cmd::mi_save);
    ASSERT_FALSE(e->modified());
    EXPECT_EQ(QFileInfo(file).size(), 10);
    // No updateEditorPanels call stands between the save and this check: the save itself must
    // leave the panel right.
    EXPECT_EQ(sizeShown(), sizeToText(0, 10) + QLatin1Char(']'));
}
