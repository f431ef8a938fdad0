// The WYSIWYG editing panel on the bundled page, offscreen: code goes from the document into
// the page and back to the caret.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "TestSupport.h"
#include "WebPageTestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "documents/load/TabOpener.h"
#include "documents/view/DocumentTabs.h"
#include "documents/dialogs/DocumentDialogs.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/LangDefinitions.h"
#include "platform/web/WebView.h"
#include "preview/PreviewFeature.h"
#include "preview/wysiwyg/WysiwygPage.h"
#include "preview/wysiwyg/WysiwygPanel.h"

namespace {

// Members are built in the order they are declared and destroyed in reverse, so defs, page and
// dialogs must stay above ws, which takes them in its initialiser.
struct Fixture
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir site;
    QMainWindow window;
    // The window owns the tab widget. As ws is declared later it goes first, while the widget it
    // works on still exists.
    QTabWidget* page = new QTabWidget(&window);
    NoDialogs dialogs;
    LangDefinitions defs;
    DocumentWorkspace ws{defs, page, nullptr, dialogs};
    ActionRegistry actions;
    PreviewFeature* feature = nullptr;

    Fixture()
    {
        window.setCentralWidget(page);
        window.resize(900, 700);
        actions.build(&window, ActionRegistry::defaultTable());
        feature = new PreviewFeature(&window, actions, ws.tabs(), ws.documents());
        window.show();
    }
    // The destructor's body runs before the members are destroyed, so the feature goes while the
    // actions, tabs and documents handed to it are still alive.
    ~Fixture() { delete feature; }
    DocEditor* editor() { return ws.tabs().editor(-1); }
    void trigger(ActionId name) { actions.trigger(name); }
    // Goes through a real file in the temporary folder, so the loader's decoding takes part. A
    // negative index from the opener or a missing editor counts as failure.
    bool open(const QByteArray& text)
    {
        return ws.opener().openFile(writeFileBytes(site.filePath(QStringLiteral("page.html")), text)) >= 0 && editor();
    }
};

TEST(WysiwygPage, ScriptsCallThePageFunctions)
{
    // Quotes and the line break must arrive escaped inside the JavaScript string. The typeof test
    // lets the script answer false, instead of throwing, while the page has not yet defined
    // setHTML.
    EXPECT_EQ(WysiwygPage::setScript(QStringLiteral("<p a=\"1\">\n</p>")),
              QStringLiteral("(typeof setHTML === 'function') ? (setHTML(\"<p a=\\\"1\\\">\\n</p>\"), true) : false"));
    EXPECT_TRUE(WysiwygPage::getScript().contains(QStringLiteral("getHTML()")));
    EXPECT_EQ(WysiwygPage::htmlFromResult(QVariant(QStringLiteral("<b>x</b>"))), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(WysiwygPage::htmlFromResult(QVariant()), QString());
    EXPECT_EQ(WysiwygPage::address(true).query(), QStringLiteral("dark=1"));
    EXPECT_EQ(WysiwygPage::address(false).scheme(), QStringLiteral("qrc"));
}

TEST(WysiwygPanel, LoadThenInsertRoundTripsTheCodeIntoTheDocument)
{
    Fixture f;
    // The two bytes are the UTF-8 form of ő, so the loaded text compares equal to the literals
    // below.
    ASSERT_TRUE(f.open("<p>\xC5\x91</p>"));
    f.actions.trigger(cmd::mi_tinymcecontrol);
    WysiwygPanel& panel = f.feature->wysiwygPanel();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(panel.isPageLoaded());
    if (!panel.view()->hasEngine())
        GTEST_SKIP() << "no web engine";

    // "Mentés" before the page has loaded only loads it: nothing is inserted.
    QSignalSpy loaded(&panel, &WysiwygPanel::pageLoaded);
    f.actions.trigger(cmd::mi_tinymce2);
    // The page loads asynchronously; qWaitFor keeps the event loop running until the panel reports
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isPageLoaded(); }, 30000));
    EXPECT_EQ(f.editor()->buffer().text(), QStringLiteral("<p>ő</p>"));
    // The page took the document and has its text area.
    EXPECT_EQ(evaluate(panel.view(), WysiwygPage::getScript()), QStringLiteral("<p>ő</p>"));
    EXPECT_EQ(evaluate(panel.view(), QStringLiteral("document.getElementsByName('cde').length")), QStringLiteral("1"));

    // A second load does nothing.
    panel.loadPage();
    // The event loop runs on for a while, so that a second pageLoaded signal would have time to
    // reach the spy before the count is checked.
    QTest::qWait(200);
    EXPECT_EQ(loaded.count(), 1);

    // The page's HTML goes to the caret, replacing the selection.
    evaluate(panel.view(), WysiwygPage::setScript(QStringLiteral("<p>ő</p>")));
    f.editor()->buffer().setText(QStringLiteral("<body>X</body>"));
    // The tag <body> takes positions 0 to 5, so start 6 with length 1 selects the X.
    f.editor()->setSelStart(6);
    f.editor()->setSelLength(1);
    f.actions.trigger(cmd::mi_tinymce2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.editor()->buffer().text() == QStringLiteral("<body><p>ő</p></body>"); }, 20000))
        << f.editor()->buffer().text().toStdString();

    // "Betöltés" takes the selection only.
    f.editor()->setSelStart(6);
    // The inserted code is eight UTF-16 units long, so the selection covers it and leaves out the
    // body tags around it.
    f.editor()->setSelLength(int(QStringLiteral("<p>ő</p>").size()));
    f.actions.trigger(cmd::mi_tinymce1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return evaluate(panel.view(), WysiwygPage::getScript()) == QStringLiteral("<p>ő</p>"); }, 20000));

    // Closing the panel unticks its command.
    panel.close();
    EXPECT_FALSE(f.actions.isChecked(cmd::mi_tinymcecontrol));
}

} // namespace
