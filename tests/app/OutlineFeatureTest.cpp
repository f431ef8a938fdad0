// The document overview where the window joins it to other areas: the file preview of a node's
// range, Esc through the window's edit commands, and the refresh a while after typing that it
// shares with the table of contents. Its panel, commands and tree are tested in the html area.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "../html/OutlineTestSupport.h"
#include "TestSupport.h"
#include "app/Composition.h"
#include "app/EditCommandWiring.h"
#include "app/MainWindow.h"
#include "app/frame/PanelStatusBar.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/LangDefinitions.h"
#include "html/outline/OutlineFeature.h"
#include "html/outline/OutlinePage.h"
#include "html/outline/OutlineTreeView.h"
#include "preview/PreviewFeature.h"
#include "TestFiles.h"

namespace {
using outline_test::kPage;
using outline_test::nodeCaptioned;

struct OverviewWindow
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    FakeMessages messages; // after the window, which presents messages itself
    OutlineFeature* outline = nullptr;

    OverviewWindow()
    {
        Composition::makeWindowFeatures(w);
        outline = w.features().outline;
        w.features().langDefinitions->setText(LangDefinitions::defaultText());
        w.features().langDefinitions->setModeCaption(QStringLiteral("HTML"));
        w.show();
    }

    OutlinePage* parsedPage() { return outline_test::parsedPage(*outline); }
};
} // namespace

// With the file preview on, an activated node shows its range of the document in the preview
// (and selects nothing); while the preview shows, the node the tree moves to follows.
TEST(OutlineFeature, WithTheFilePreviewOnANodeShowsItsRangeInThePreview)
{
    OverviewWindow o;
    DocEditor* e = o.w.editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->buffer().setText(kPage);
    o.w.actionRegistry().trigger(cmd::mi_overview);
    OutlinePage* page = o.parsedPage();
    ASSERT_NE(page, nullptr);
    const int p = nodeCaptioned(*page->tree(), QStringLiteral("p"));
    ASSERT_GE(p, 0);
    QAction* filePreview = o.w.actionRegistry().actionToPlace(cmd::mi_filepreview);
    if (!filePreview->isChecked())
        filePreview->trigger();
    PreviewFeature* preview = o.w.features().preview;
    ASSERT_NE(preview, nullptr);
    const auto copyText = [&] {
        const QStringList& files = o.w.temporaryFiles().entries();
        return files.isEmpty() ? QByteArray() : readFileBytes(files.last());
    };

    e->setSelStart(0);
    emit page->nodeActivated(p, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->rangePreviewJobs() == 0 && preview->filePreviewShown(); }, 10000));
    EXPECT_EQ(copyText(), QByteArray("<p>para</p>"));
    EXPECT_EQ(e->selLength(), 0);

    // The tree follows the caret into the function: the shown preview follows the tree.
    QAction* follow = o.w.actionRegistry().actionToPlace(cmd::mi_overview2);
    if (!follow->isChecked())
        follow->trigger();
    e->setSelStart(int(kPage.indexOf(QStringLiteral("return"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return copyText().contains("return a + b;") && preview->rangePreviewJobs() == 0; }, 10000));
    EXPECT_FALSE(copyText().contains("<p>"));
}

TEST(OutlineFeature, EscEmptiesTheFilterBoxAndLeavesTheTreeForIt)
{
    OverviewWindow o;
    std::unique_ptr<EditCommandWiring> editing(Composition::makeEditing(o.w, nullptr, nullptr));
    o.w.editorAt(-1)->buffer().setText(kPage);
    o.w.actionRegistry().trigger(cmd::mi_overview);
    OutlinePage* page = o.parsedPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o.w));
    page->filterBox()->setText(QStringLiteral("zzz"));
    page->view()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->view()->hasFocus(); }));
    // A highlighted status line would take the first Esc for itself.
    const auto esc = [&o] {
        o.w.panelStatusBar()->highlightBox()->hide();
        o.w.actionRegistry().trigger(cmd::miglobal3);
    };
    esc();
    EXPECT_TRUE(page->filterBox()->hasFocus());
    EXPECT_EQ(page->filterBox()->text(), QStringLiteral("zzz"));
    esc();
    EXPECT_TRUE(page->filterBox()->text().isEmpty());
}

TEST(OutlineFeature, APauseAfterTypingRefreshesTheOverviewAndTheContentsAsTheirFlagsSay)
{
    OverviewWindow o;
    DocEditor* e = o.w.editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->buffer().setText(QStringLiteral("<div>\n\nFirst</div>\n"));
    o.settings.values[Setting::ProgramAutoRefreshDelay] = QStringLiteral("5"); // 50 ms after the last change
    o.settings.values[Setting::ProgramAutoRefreshWindow] = QStringLiteral("11111");
    o.w.actionRegistry().trigger(cmd::mi_overview);
    o.w.actionRegistry().trigger(cmd::mi_content);
    auto* contents = o.w.findChild<QListWidget*>(QStringLiteral("lbcontent"));
    ASSERT_NE(contents, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([contents] { return contents->count() > 0; }, 5000));
    const int listed = contents->count();
    OutlinePage* page = o.parsedPage();
    ASSERT_NE(page, nullptr);
    ASSERT_LT(nodeCaptioned(*page->tree(), QStringLiteral("p")), 0);

    // Without the automatic refresh the views keep what they show.
    QAction* automatic = o.w.actionRegistry().actionToPlace(cmd::mi_autorefresh);
    ASSERT_NE(automatic, nullptr);
    automatic->setChecked(false);
    e->setSelStart(e->buffer().textLength());
    e->replaceSelectedText(QStringLiteral("<p>x</p>\n\nSecond\n"));
    QTest::qWait(300);
    EXPECT_LT(nodeCaptioned(*o.parsedPage()->tree(), QStringLiteral("p")), 0);
    EXPECT_EQ(contents->count(), listed);

    // With it, both follow a while after the last change.
    automatic->setChecked(true);
    e->replaceSelectedText(QStringLiteral(" "));
    EXPECT_TRUE(QTest::qWaitFor(
        [&o] {
            OutlinePage* p = o.outline->activePage();
            return p && !p->isParsing() && p->tree() && nodeCaptioned(*p->tree(), QStringLiteral("p")) >= 0;
        },
        5000));
    EXPECT_TRUE(QTest::qWaitFor([contents, listed] { return contents->count() > listed; }, 5000));

    // The contents' flag off: only the overview follows.
    o.settings.values[Setting::ProgramAutoRefreshWindow] = QStringLiteral("11011");
    const int now = contents->count();
    e->replaceSelectedText(QStringLiteral("<p>y</p>\n\nThird\n"));
    const auto paragraphs = [&o] {
        OutlinePage* p = o.outline->activePage();
        int n = 0;
        if (p && !p->isParsing() && p->tree())
            for (int i = 0; i < p->tree()->size(); ++i)
                n += p->tree()->node(i).caption == QStringLiteral("p") ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(QTest::qWaitFor([&paragraphs] { return paragraphs() == 2; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(contents->count(), now);
}
