#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "TestSupport.h"
#include "WebPageTestSupport.h"
#include "core/TextTables.h"
#include "preview/help/ReferencePages.h"
#include "preview/help/ReferencePanel.h"

TEST(ReferencePages, FolderListAndAddress)
{
    EXPECT_EQ(ReferencePages::folder("Modules\\Offline_Docs", "/data"), "/data/Modules/Offline_Docs");
    EXPECT_EQ(ReferencePages::folder("/opt/refs/", "/data"), "/opt/refs");

    QTemporaryDir dir;
    writeFileBytes(dir.filePath("css.html"), "<p>css</p>");
    writeFileBytes(dir.filePath("HTML_QuickList_H.html"), "<p>q</p>");
    writeFileBytes(dir.filePath("old.htm"), "x");
    writeFileBytes(dir.filePath("upper.HTML"), "x"); // its address would name "upper.html", which is not there
    QDir(dir.path()).mkpath("folder.html");
    EXPECT_EQ(ReferencePages::list(dir.path()), QStringList({"css", "HTML_QuickList_H"}));
    EXPECT_TRUE(ReferencePages::list(dir.filePath("missing")).isEmpty());

    const QUrl bang = ReferencePages::address("/r f", "HTML_QuickList_H", "!td", true);
    EXPECT_EQ(bang.toLocalFile(), "/r f/HTML_QuickList_H.html");
    EXPECT_EQ(bang.fragment(), "td");
    EXPECT_EQ(ReferencePages::address("/r", "a", "!td", false).fragment(), "!td");
    EXPECT_FALSE(ReferencePages::address("/r", "a", "", true).hasFragment());
}

TEST(ReferencePages, HoverTextFollowsItsSettings)
{
    const struct
    {
        const char* text;
        bool truncate, lower;
        const char* shown;
    } cases[] = {
        {"TABLE ", true, true, "table"},   {"TABLE ", false, true, "table "},    {"TABLE ", true, false, "TABLE"},
        {"Table  ", true, true, "Table "}, {"border=1", true, true, "border=1"}, {"", true, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReferencePages::hoverText(c.text, c.truncate, c.lower), c.shown) << c.text;
}

TEST(ReferencePages, TagAroundTheCaret)
{
    const struct
    {
        const char* text;
        int caret;
        const char* tag;
    } cases[] = {
        {"<TABLE><TR><TD>x</TD>", 19, "td"}, // inside an end tag in capitals
        {"<a href=\"x\">link", 9, "a"},      // up to the blank
        {"<p>text", 6, "p"},                 // in the text after the tag
        {"<div", 4, "div"},                  // up to the end of the text
        {"no tag here", 5, ""},
        {"<>x", 2, ""},
        {"< p>", 3, ""},
        {"<p>", 0, ""}, // nothing before the caret
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReferencePages::tagAt(c.text, c.caret), c.tag) << c.text << " @" << c.caret;
}

namespace {
struct PanelFixture
{
    TempProgramFolder program;
    FakeSettings settings;
    FakeMessages messages;
    QString folder = program.file("Modules/Offline_Docs");
    int downloadOffers = 0;
    int shown = 0;

    void watch(ReferencePanel& panel)
    {
        QObject::connect(&panel, &ReferencePanel::moduleMissing, [this] { ++downloadOffers; });
        QObject::connect(&panel, &ReferencePanel::showRequested, [this] { ++shown; });
    }
};
} // namespace

TEST(ReferencePanel, EmptyFolderOffersTheModuleAndMissingPageIsReported)
{
    PanelFixture f;
    ReferencePanel panel([&f] { return f.folder; }, nullptr);
    f.watch(panel);
    EXPECT_FALSE(panel.ensureListed());
    EXPECT_EQ(f.downloadOffers, 1);

    writeFileBytes(f.folder + "/css.html", "<p>css</p>");
    QSignalSpy listed(&panel, &ReferencePanel::pagesListed);
    EXPECT_TRUE(panel.ensureListed());
    EXPECT_EQ(f.downloadOffers, 1);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().first().toStringList(), QStringList({"css"}));
    EXPECT_EQ(panel.pageList()->count(), 1);

    // A page not there: the path in a warning box, and the panel does not come forward.
    EXPECT_FALSE(panel.openReference("HTML_QuickList_H.html", true, "td"));
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown.first().kind, "warn");
    EXPECT_TRUE(f.messages.shown.first().text.startsWith(nrv::texts().message(26)));
    EXPECT_TRUE(f.messages.shown.first().text.contains(f.folder + "/HTML_QuickList_H.html"));
    EXPECT_EQ(f.shown, 0);

    // A page added since the list was read is found: a name the list lacks reads it again.
    writeFileBytes(f.folder + "/HTML_QuickList_H.html", "<p>q</p>");
    EXPECT_TRUE(panel.openReference("HTML_QuickList_H.html", false));
    EXPECT_EQ(panel.pages(), QStringList({"css", "HTML_QuickList_H"}));
}

// The page opens at the anchor (without its "!" by setting 194), the line under the browser
// shows the element under the mouse, and the same page opened again still reports it.
TEST(ReferencePanel, OpensAtTheAnchorAndShowsTheTextUnderTheMouse)
{
    PanelFixture f;
    f.settings.values[Setting::ReferencesDelete] = "1";
    f.settings.values[Setting::ReferencesTruncate] = "1";
    f.settings.values[Setting::ReferencesLowerCase] = "1";
    writeFileBytes(f.folder + "/HTML_QuickList_H.html", "<html><body><p id=\"td\">x</p><b id=\"word\">TABLE </b></body></html>");
    ReferencePanel panel([&f] { return f.folder; }, nullptr);
    f.watch(panel);
    panel.resize(400, 300);
    panel.show();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(panel.openReference("HTML_QuickList_H.html", true, "!td"));
        EXPECT_EQ(f.shown, round + 1);
        EXPECT_EQ(panel.pageList()->currentText(), "HTML_QuickList_H");
        ASSERT_NE(panel.view(), nullptr);
        if (!panel.view()->hasEngine())
            GTEST_SKIP() << "no web engine";
        EXPECT_EQ(panel.lastAddress().fragment(), "td");
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.view()->isReady(); }, 20000));
        // The hover script is installed once the page finished loading.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                panel.view()->runJavaScript("document.getElementById('word').dispatchEvent(new MouseEvent('mouseover',{bubbles:true}))");
                QTest::qWait(50);
                return panel.hoverLine()->text() == "table";
            },
            20000));
        panel.hoverLine()->clear();
    }
}

// Coming forward with no page chosen (a switch to the page, or a start with it in front) lists
// the folder and opens its first page; a page chosen since stays when the panel comes back.
TEST(ReferencePanel, ComingForwardWithNoPageChosenOpensTheFirst)
{
    PanelFixture f;
    writeFileBytes(f.folder + "/css.html", "<p>css</p>");
    writeFileBytes(f.folder + "/html.html", "<p>html</p>");
    ReferencePanel panel([&f] { return f.folder; }, nullptr);
    f.watch(panel);
    EXPECT_EQ(panel.pageList()->count(), 0);
    panel.show();
    EXPECT_EQ(panel.pageList()->count(), 2);
    EXPECT_EQ(panel.pageList()->currentText(), "css");
    EXPECT_TRUE(panel.lastAddress().toString().endsWith("/css.html")) << qPrintable(panel.lastAddress().toString());
    panel.pageList()->setCurrentIndex(1);
    panel.hide();
    panel.show();
    EXPECT_EQ(panel.pageList()->currentText(), "html");
    EXPECT_TRUE(panel.lastAddress().toString().endsWith("/html.html"));
}

// A link a page wants in a window of its own: with Ctrl held outside the program, else in the
// program's browser window; the panel keeps its page.
TEST(ReferencePanel, LinksForNewWindowsGoOutsideWithCtrlElseToTheBrowserWindow)
{
    PanelFixture f;
    QList<QUrl> outside, window;
    writeFileBytes(f.folder + "/links.html",
                   "<html><body><a id=\"blank\" target=\"_blank\" href=\"other.html\">new</a>"
                   "<a id=\"plain\" href=\"other.html\">plain</a></body></html>");
    writeFileBytes(f.folder + "/other.html", "<p>other</p>");
    ReferencePanel panel([&f] { return f.folder; }, nullptr);
    QObject::connect(&panel, &ReferencePanel::windowRequested, [&](const QUrl& u, bool out) { (out ? outside : window) << u; });
    panel.resize(400, 300);
    panel.show();
    ASSERT_TRUE(panel.openReference("links", false) && panel.openReference("links", true));
    if (!panel.view()->hasEngine())
        GTEST_SKIP() << "no web engine";
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.view()->isReady() && panel.view()->url().fileName() == "links.html"; }, 20000));
    panel.view()->runJavaScript("document.getElementById('blank').click()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isEmpty(); }, 20000));
    EXPECT_EQ(window.first().fileName(), "other.html");
    // A real click with Ctrl held on the plain link.
    QVariant rect;
    panel.view()->runJavaScript("(function(){var r=document.getElementById('plain').getBoundingClientRect();"
                                "return [Math.round(r.left+r.width/2),Math.round(r.top+r.height/2)];})()",
                                [&rect](const QVariant& v) { rect = v; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return rect.isValid(); }, 5000));
    const QPoint at(rect.toList().value(0).toInt(), rect.toList().value(1).toInt());
    QWidget* target = panel.view()->childAt(at);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, Qt::ControlModifier, target->mapFrom(panel.view(), at));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outside.isEmpty(); }, 20000));
    EXPECT_EQ(outside.first().fileName(), "other.html");
    EXPECT_EQ(window.size(), 1);
    EXPECT_EQ(panel.view()->url().fileName(), "links.html");
}
