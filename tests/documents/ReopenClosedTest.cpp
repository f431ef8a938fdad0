// Reopening the newest closed file over a window host that holds the documents.
#include <gtest/gtest.h>

#include <QAction>
#include <QTabWidget>

#include "DocumentsHostTestSupport.h"
#include "TestFiles.h"
#include "core/commands/CommandIds.h"
#include "documents/DocumentsFeature.h"

TEST(ReopenClosed, RestoresTheNewestClosedFileWithItsCaret)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    DocumentsFeature feature(host, host.documents()); // serves the command
    host.window.show();
    QTemporaryDir dir;
    const QString a = writeFileBytes(dir.filePath(QStringLiteral("a.html")), "<p>one</p>\n<p>two</p>\n<p>three</p>\n");
    host.windowDocuments().openPassedFile(a, 1);
    // A second file stays open throughout, so closing the first does not leave the window without
    // documents.
    host.windowDocuments().openPassedFile(writeFileBytes(dir.filePath(QStringLiteral("b.html")), "<p>b</p>\n"), 1);
    DocumentTabs& tabs = host.documents().tabs();
    host.tabWidget()->setCurrentIndex(tabs.tabOfFile(a));
    ASSERT_NE(host.editorAt(-1), nullptr);
    host.editorAt(-1)->setCaretXY({4, 2});
    // Taken before the close, so that a reopened file must bring the count back to exactly this
    // number.
    const int before = host.tabWidget()->count();
    // Sends the signal that a click on the tab's close button sends, so the close takes the same
    // way as the user's.
    emit host.tabWidget()->tabCloseRequested(tabs.tabOfFile(a));
    // A negative index means that no tab holds the file; without this check the reopening below
    // could pass with the file never closed.
    ASSERT_LT(tabs.tabOfFile(a), 0);

    QAction* reopen = host.registry.actionToPlace(cmd::mi_reopenclosed);
    ASSERT_TRUE(reopen && reopen->isEnabled());
    EXPECT_EQ(reopen->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    reopen->trigger();
    ASSERT_GE(tabs.tabOfFile(a), 0);
    EXPECT_EQ(host.activeFileName(), a);
    ASSERT_NE(host.editorAt(-1), nullptr);
    EXPECT_EQ(host.editorAt(-1)->caretXY(), (BufferCoord{4, 2}));
    // Every listed file open: nothing more opens.
    EXPECT_EQ(host.tabWidget()->count(), before);
    // Both files are open again, so the second run finds nothing to open and must leave the tabs
    // as they are.
    reopen->trigger();
    EXPECT_EQ(host.tabWidget()->count(), before);
}
