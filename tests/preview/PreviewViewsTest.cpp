// The previews and browser tabs on Qt WebEngine, offscreen: what a tab previews, where its copy
// goes, browser tabs over a loopback server, the page commands and the live preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QOpenGLContext>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "FakeLauncher.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "WebPageTestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/TextTables.h"
#include "core/Services.h"
#include "core/settings/Settings.h"
#include "documents/model/Document.h"
#include "documents/dialogs/DocumentDialogs.h"
#include "editor/lang/LangDefinitions.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/load/TabOpener.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "platform/web/WebEngineSetup.h"
#include "platform/web/WebView.h"
#include "core/PendingDeletions.h"
#include "preview/AddressHistory.h"
#include "preview/BrowserCommands.h"
#include "preview/BrowserTab.h"
#include "preview/BrowserTabs.h"
#include "preview/FilePreviewPanel.h"
#include "preview/PreviewFeature.h"
#include "preview/TabPreview.h"
#include "preview/TopPreviewPanel.h"

// The preview scheme must be known before the application object exists.
static const bool kWebEngineReady = [] {
    WebEngineSetup::beforeApplication();
    return true;
}();

namespace {

bool waitLoaded(WebView* view, const QString& urlPart = QString())
{
    return QTest::qWaitFor([&] { return view->isReady() && (urlPart.isEmpty() || view->url().toString().contains(urlPart)); }, 30000);
}

const QByteArray kPage = "<!DOCTYPE html>\n<html><head><title>Start</title><link rel=\"stylesheet\" href=\"css/site.css\">\n"
                         "<script src=\"app.js\"></script></head>\n<body>\n<table><tr><td id=\"cell\">cell text</td></tr></table>\n"
                         "<p id=\"p\">para</p>\n</body></html>\n";

struct Fixture
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    FakeLauncher launcher;
    QTemporaryDir site;
    QMainWindow window;
    QTabWidget* page = new QTabWidget(&window);
    NoDialogs dialogs;
    LangDefinitions defs;
    DocumentWorkspace ws{defs, page, nullptr, dialogs};
    ActionRegistry actions;
    PreviewFeature* feature = nullptr;
    QString pagePath;

    Fixture()
    {
        window.setCentralWidget(page);
        window.resize(900, 700);
        const QString table = ActionRegistry::defaultTable();
        EXPECT_FALSE(table.isEmpty());
        actions.build(&window, table);
        feature = new PreviewFeature(&window, actions, ws.tabs(), ws.documents());
        writeFileBytes(site.filePath(QStringLiteral("css/site.css")), "p { color: rgb(255, 0, 0); }\n");
        writeFileBytes(site.filePath(QStringLiteral("app.js")),
                       "document.addEventListener('DOMContentLoaded', function () { document.title = 'Scripted'; });\n");
        pagePath = writeFileBytes(site.filePath(QStringLiteral("page.html")), kPage);
        window.show();
    }
    ~Fixture() { delete feature; }
    DocumentTabs& tabs() { return ws.tabs(); }
    DocEditor* editor() { return tabs().editor(-1); }
    TabPreview& preview() { return feature->tabPreview(); }
    QAction* action(ActionId name) { return actions.actionToPlace(name); }
    bool open(const QString& path) { return ws.opener().openFile(path) >= 0 && editor(); }
};

// A static file server on 127.0.0.1 with a free port, stopped with the test.
struct LoopbackServer
{
    QProcess process;
    int port = 0;
    explicit LoopbackServer(const QString& folder)
    {
        process.setWorkingDirectory(folder);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("python3"),
                      {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
                       QStringLiteral("127.0.0.1"), QStringLiteral("0")});
        QString out;
        const bool answered = QTest::qWaitFor(
            [&] {
                out += QString::fromUtf8(process.readAll());
                const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("port (\\d+)")).match(out);
                if (m.hasMatch())
                    port = m.captured(1).toInt();
                return port > 0 || process.state() == QProcess::NotRunning;
            },
            20000);
        if (!answered)
            port = 0;
    }
    ~LoopbackServer()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

} // namespace

// The web engine's OpenGL (with a software renderer, tens of megabytes) is loaded by the first
// page, not by every start of the editor.
TEST(PreviewViews, OpenGlWaitsForTheFirstView)
{
    WebEngineSetup::afterApplication();
    EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);
    WebView view;
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    EXPECT_NE(shared, nullptr);
    WebView second; // one shared context for all
    EXPECT_EQ(QOpenGLContext::globalShareContext(), shared);
}

// The first page takes the engine's start: a loading line shows from the request until the page
// is drawn, and later loads of the same view show none.
TEST(PreviewViews, FirstPageShowsALoadingLineUntilItIsDrawn)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("p.html"));
    writeFileBytes(page, "<html><body><p>Bekezdés</p></body></html>");
    WebView view;
    view.resize(400, 300);
    view.show();
    QWidget* line = view.progressLine();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isVisibleTo(&view));
    view.open(QUrl::fromLocalFile(page));
    EXPECT_TRUE(line->isVisibleTo(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isLoading(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !line->isVisibleTo(&view); }, 20000));
    view.reloadFresh();
    view.open(QUrl::fromLocalFile(page));
    EXPECT_FALSE(line->isVisibleTo(&view));
}

// An overview node's range is written to a temporary copy in the background and shown in the
// file preview at the document's place: its style sheet applies, the rest of the page is not
// there, and the copy is listed among the temporary files. A second range asked for at once
// replaces the first.
TEST(PreviewViews, ARangeOfTheDocumentShowsInTheFilePreviewWithItsLinks)
{
    Fixture f;
    PendingDeletions list(f.site.filePath(QStringLiteral("temporary.lst")));
    f.feature->setTemporaryFileList(&list);
    const QStringList& temporary = list.entries();
    const QString text = QString::fromUtf8(kPage);
    const qsizetype cell = text.indexOf(QStringLiteral("<table>"));
    const qsizetype link = text.indexOf(QStringLiteral("<link"));
    const qsizetype pEnd = text.indexOf(QStringLiteral("</p>")) + 4;
    f.feature->previewRange(f.pagePath, text, cell, pEnd - cell);
    f.feature->previewRange(f.pagePath, text, link, pEnd - link);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.feature->rangePreviewJobs() == 0; }, 10000));
    FilePreviewPanel& panel = f.feature->filePreview();
    EXPECT_TRUE(panel.isVisible());
    ASSERT_FALSE(temporary.isEmpty());
    EXPECT_EQ(readFileBytes(temporary.last()), text.mid(link, pEnd - link).toUtf8());
    EXPECT_FALSE(temporary.last().startsWith(f.site.path())); // never a file beside the user's page
    ASSERT_TRUE(waitLoaded(panel.browser()));
    EXPECT_EQ(evaluate(panel.browser(), QStringLiteral("getComputedStyle(document.getElementById('p')).color")),
              QStringLiteral("rgb(255, 0, 0)"));
    // The page's own title lies outside the range; its script, beside the page, still ran.
    EXPECT_EQ(evaluate(panel.browser(), QStringLiteral("document.title")), QStringLiteral("Scripted"));
    EXPECT_FALSE(evaluate(panel.browser(), QStringLiteral("document.documentElement.outerHTML")).contains(QStringLiteral("Start")));

    // Ranges outside the text show nothing.
    f.feature->previewRange(f.pagePath, text, text.size(), 5);
    f.feature->previewRange(f.pagePath, text, -1, 5);
    EXPECT_EQ(f.feature->rangePreviewJobs(), 0);
}

TEST(PreviewViews, SavedPageShowsItsOwnFileRenderedAndClosesToTheEditor)
{
    Fixture f;
    ASSERT_TRUE(f.open(f.pagePath));
    f.actions.trigger(cmd::mi_test);
    WebView* view = f.preview().browser(-1, false);
    ASSERT_NE(view, nullptr);
    // The tip on selecting parts comes with the page: its bar sliding in resizes the page's window
    // at every tick, which held a first page back while the engine started.
    EXPECT_TRUE(f.messages.tips.isEmpty());
    ASSERT_TRUE(waitLoaded(view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.messages.tips.isEmpty(); }, 5000));
    EXPECT_EQ(f.messages.tips.first().number, 14);
    EXPECT_EQ(view->url(), QUrl::fromLocalFile(f.pagePath));
    EXPECT_TRUE(f.editor()->isHidden());
    EXPECT_FALSE(view->isHidden());
    // The style sheet and the script beside the page took part.
    EXPECT_EQ(evaluate(view, QStringLiteral("getComputedStyle(document.getElementById('p')).color")), QStringLiteral("rgb(255, 0, 0)"));
    EXPECT_EQ(evaluate(view, QStringLiteral("document.title")), QStringLiteral("Scripted"));
    // No copy was written for a saved, unmodified page.
    EXPECT_TRUE(view->toolTip() == f.pagePath);
    // What the engine reports reaches the view: a search's matches, the page's script messages.
    int matches = -1;
    view->findText(QStringLiteral("cell text"), [&](int n) { matches = n; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return matches >= 0; }, 10000));
    EXPECT_EQ(matches, 1);
    QSignalSpy console(view, &WebView::consoleMessage);
    view->runJavaScript(QStringLiteral("console.warn('from the page')"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return console.count() > 0; }, 10000));
    EXPECT_EQ(console.first().at(0).toInt(), 1);
    EXPECT_EQ(console.first().at(1).toString(), QStringLiteral("from the page"));

    f.actions.trigger(cmd::mi_test);
    EXPECT_FALSE(f.editor()->isHidden());
    EXPECT_TRUE(view->isHidden());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->url().toString() == QLatin1String("about:blank"); }, 10000));
    EXPECT_TRUE(QFileInfo::exists(f.pagePath));
}

TEST(preview_file, ModifiedDocumentPreviewsAPrivateCopyInItsOwnEncoding)
{
    Fixture f;
    const QString userTmp = writeFileBytes(f.site.filePath(QStringLiteral("tmp.html")), "user's own file");
    ASSERT_TRUE(f.open(f.pagePath));
    Document* d = f.tabs().documentAt(-1);
    d->setEncoding(Encoding::named(QStringLiteral("UTF-8  [-BOM]")));
    d->setLineEnd(LineEnd::LF, true);
    f.editor()->buffer().setText(QString::fromUtf8(kPage)
                                     .replace(QLatin1String("para"), QStringLiteral("árvíztűrő"))
                                     .replace(QLatin1String("\n"), QLatin1String("\r\n")));
    ASSERT_TRUE(d->isModified());

    f.actions.trigger(cmd::mi_test);
    WebView* view = f.preview().browser(-1, false);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitLoaded(view));
    const QString copy = view->property("copy").toString();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(QFileInfo(copy).absolutePath(), QFileInfo(f.pagePath).absolutePath());
    const QByteArray bytes = readFileBytes(copy);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.contains("\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91"));
    // Shown at the document's place: its relative style sheet applies, its text is the edited one.
    EXPECT_EQ(view->url().path(), QFileInfo(f.pagePath).absoluteFilePath());
    EXPECT_EQ(evaluate(view, QStringLiteral("document.getElementById('p').textContent")), QStringLiteral("árvíztűrő"));
    EXPECT_EQ(evaluate(view, QStringLiteral("getComputedStyle(document.getElementById('p')).color")), QStringLiteral("rgb(255, 0, 0)"));

    f.actions.trigger(cmd::mi_test);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(readFileBytes(userTmp), QByteArray("user's own file"));
    EXPECT_EQ(readFileBytes(f.pagePath), kPage);
}

TEST(PreviewViews, SelectionAndRepeatOfTheLastPreview)
{
    Fixture f;
    ASSERT_TRUE(f.open(f.pagePath));
    // Ctrl+F9 before any preview shows a copy of the current text and remembers nothing.
    f.actions.trigger(cmd::mi_testprev);
    WebView* view = f.preview().browser(-1, false);
    ASSERT_TRUE(waitLoaded(view));
    EXPECT_NE(view->url().scheme(), QStringLiteral("file"));
    EXPECT_TRUE(f.preview().lastText().isEmpty());
    f.actions.trigger(cmd::mi_test);

    // A selected paragraph previews in the document's head.
    const int line = f.editor()->buffer().text().split(QLatin1Char('\n')).indexOf(QStringLiteral("<p id=\"p\">para</p>"));
    ASSERT_GE(line, 0);
    f.editor()->setBlockBegin({1, line + 1});
    f.editor()->setBlockEnd({19, line + 1});
    f.actions.trigger(cmd::mi_test);
    ASSERT_TRUE(waitLoaded(view));
    EXPECT_TRUE(f.preview().lastText().endsWith(QLatin1String("<body><p id=\"p\">para</p></body></html>")))
        << qPrintable(f.preview().lastText());
    EXPECT_EQ(evaluate(view, QStringLiteral("document.querySelectorAll('table').length")), QStringLiteral("0"));
    const QPoint noScroll = view->scrollPosition();
    f.actions.trigger(cmd::mi_test);
    EXPECT_EQ(f.preview().lastScroll(), noScroll);
}

TEST(PreviewViews, PageCommandsActOnTheElementAtTheSelection)
{
    Fixture f;
    ASSERT_TRUE(f.open(f.pagePath));
    f.actions.trigger(cmd::mi_test);
    WebView* view = f.preview().browser(-1, false);
    ASSERT_TRUE(waitLoaded(view));
    BrowserCommands& commands = f.feature->commands();
    EXPECT_EQ(commands.activeView(), view);

    // The caret inside a table cell: cut takes the whole cell.
    evaluate(view,
             QStringLiteral("var r = document.createRange(); r.setStart(document.getElementById('cell').firstChild, 2);"
                            " r.collapse(true); getSelection().removeAllRanges(); getSelection().addRange(r); 1"));
    QApplication::clipboard()->clear();
    EXPECT_TRUE(commands.runOnActivePage(QStringLiteral("mi_cut"))); // the main window's cut hands over
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::clipboard()->text().isEmpty(); }, 10000));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("<td id=\"cell\">cell text</td>"));
    EXPECT_EQ(evaluate(view, QStringLiteral("String(document.getElementById('cell'))")), QStringLiteral("null"));
    EXPECT_EQ(f.editor()->buffer().text(), QString::fromUtf8(kPage)); // the document is untouched by a cut

    // Zoom 200 gives a factor of 2, and only its item stays checked.
    f.actions.trigger(cmd::miwebpagescale7);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 2.0);
    f.actions.trigger(cmd::miwebpagescale7);
    int checked = 0;
    for (int i = 1; i <= 7; ++i)
        checked += f.actions.isChecked(*commandIdNamed(QString(QStringLiteral("miwebpagescale") + QString::number(i)))) ? 1 : 0;
    EXPECT_EQ(checked, 1);

    // Design mode on and off, said in the view's tip. While it is on, the HTML tools' markup
    // goes into the page at its selection, and the document stays as it was.
    EXPECT_FALSE(commands.takesMarkup());
    commands.setDesignMode(true);
    EXPECT_EQ(evaluate(view, QStringLiteral("document.designMode")), QStringLiteral("on"));
    ASSERT_TRUE(commands.takesMarkup());
    evaluate(view,
             QStringLiteral("var r = document.createRange(); r.selectNodeContents(document.getElementById('p'));"
                            " getSelection().removeAllRanges(); getSelection().addRange(r); 1"));
    commands.takeMarkup(QStringLiteral("<b id=\"bold\">vastag</b>"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return evaluate(view, QStringLiteral("String(document.getElementById('bold') && document.getElementById('bold').textContent)"))
                == QStringLiteral("vastag");
        },
        10000));
    EXPECT_EQ(f.editor()->buffer().text(), QString::fromUtf8(kPage));
    commands.setDesignMode(false);
    EXPECT_FALSE(commands.takesMarkup());
    EXPECT_EQ(evaluate(view, QStringLiteral("document.designMode")), QStringLiteral("off"));

    // Without a page the commands say so instead of acting.
    f.actions.trigger(cmd::mi_test);
    f.messages.shown.clear();
    EXPECT_FALSE(commands.runOnActivePage(QStringLiteral("mi_copy")));
    commands.cutElement(false);
    ASSERT_FALSE(f.messages.shown.isEmpty());
}

// Data on click: a click in the preview follows no link; the clicked element's data goes to the
// display panel. Without a shown page the mode stays off and says why; switched off, links work.
TEST(PreviewViews, DataOnClickShowsTheClickedElementInsteadOfFollowingIt)
{
    Fixture f;
    QAction* data = f.actions.actionToPlace(cmd::mi_htmledit);
    ASSERT_FALSE(ActionRegistry::isComingLater(data));
    data->trigger();
    EXPECT_FALSE(data->isChecked());
    ASSERT_FALSE(f.messages.shown.isEmpty());
    EXPECT_EQ(f.messages.shown.last().text, nrv::texts().message(131));

    const QString page = writeFileBytes(f.site.filePath(QStringLiteral("links.html")),
                                        "<!DOCTYPE html><html><body><p id=\"p\">Lásd <a id=\"go\" class=\"x\" href=\"other.html\" "
                                        "target=\"_blank\">tovább</a></p></body></html>");
    writeFileBytes(f.site.filePath(QStringLiteral("other.html")), "<html><body>other</body></html>");
    ASSERT_TRUE(f.open(page));
    f.actions.trigger(cmd::mi_test);
    WebView* view = f.preview().browser(-1, false);
    ASSERT_TRUE(waitLoaded(view));
    const int tabs = f.tabs().count();
    data->trigger();
    ASSERT_TRUE(data->isChecked());
    f.messages.shown.clear();
    evaluate(view, QStringLiteral("document.getElementById('go').click(); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.messages.shown.isEmpty(); }, 10000));
    const FakeMessages::Entry report = f.messages.shown.last();
    EXPECT_EQ(report.kind, QStringLiteral("report"));
    const QStringList lines = report.text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(0), QStringLiteral("Elem: <a>"));
    EXPECT_EQ(lines.value(1), QStringLiteral("Helye: html > body > p#p > a#go"));
    EXPECT_EQ(lines.value(2), QStringLiteral("Tulajdonságok: id=\"go\" class=\"x\" href=\"other.html\" target=\"_blank\""));
    EXPECT_EQ(lines.value(3), QStringLiteral("Szöveg: tovább"));
    QTest::qWait(300);
    EXPECT_EQ(view->url(), QUrl::fromLocalFile(page));
    EXPECT_EQ(f.tabs().count(), tabs); // nor a page of its own for the new-window link

    // Off again: the link is a link.
    data->trigger();
    EXPECT_FALSE(data->isChecked());
    evaluate(view, QStringLiteral("document.getElementById('go').removeAttribute('target'); document.getElementById('go').click(); 1"));
    EXPECT_TRUE(waitLoaded(view, QStringLiteral("other.html")));
}

TEST(PreviewViews, BrowserTabsOverALoopbackServer)
{
    Fixture f;
    LoopbackServer server(f.site.path());
    ASSERT_GT(server.port, 0) << "python3 http.server did not start";
    const QString address = QStringLiteral("http://127.0.0.1:%1/page.html").arg(server.port);
    BrowserTabs& browsers = f.feature->browserTabs();
    BrowserTab* first = browsers.open(address);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(waitLoaded(first->view(), QStringLiteral("page.html")));
    const int tabsAfterFirst = f.page->count();
    EXPECT_EQ(browsers.open(address), first); // the same address: the same tab
    EXPECT_EQ(f.page->count(), tabsAfterFirst);
    // The loaded page's caption is its host name.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f.page->tabText(browsers.indexOf(first)) == QStringLiteral("127.0.0.1:%1").arg(server.port); }, 10000))
        << qPrintable(f.page->tabText(browsers.indexOf(first)));
    EXPECT_TRUE(f.feature->addressHistory().addresses().contains(address));
    EXPECT_EQ(first->addressBox()->currentText(), address);

    // Ctrl+U: the source, headed by its address.
    f.actions.setChecked(cmd::mi_websource, false);
    f.actions.trigger(cmd::mi_websource);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->sourceEditor()->buffer().text().isEmpty(); }, 10000));
    EXPECT_TRUE(first->sourceShown());
    EXPECT_TRUE(first->sourceEditor()->buffer().text().startsWith(QStringLiteral("<!-- Eredeti forrás: ") + address))
        << qPrintable(first->sourceEditor()->buffer().text().left(80));
    EXPECT_TRUE(first->sourceEditor()->buffer().text().contains(QLatin1String("cell text")));

    // The browser-window command always opens a new, empty tab.
    f.actions.trigger(cmd::mi_openbrowser);
    EXPECT_EQ(f.page->count(), tabsAfterFirst + 1);
    BrowserTab* blank = browsers.tab(-1);
    EXPECT_NE(blank, first);
    // An address typed into its box loads on Enter. The key goes to the box, which has the
    // focus and hands it on to its line edit.
    ASSERT_NE(blank, nullptr);
    blank->addressBox()->setEditText(QUrl::fromLocalFile(f.pagePath).toString());
    QTest::keyClick(blank->addressBox(), Qt::Key_Return);
    EXPECT_TRUE(waitLoaded(blank->view(), QStringLiteral("page.html"))) << qPrintable(blank->view()->url().toString());
    EXPECT_EQ(evaluate(blank->view(), QStringLiteral("document.getElementById('cell').textContent")), QStringLiteral("cell text"));
    // In a tab that shows no page yet, refresh loads the typed address.
    f.actions.trigger(cmd::mi_openbrowser);
    BrowserTab* typed = browsers.tab(-1);
    ASSERT_NE(typed, nullptr);
    ASSERT_NE(typed, blank);
    typed->addressBox()->setEditText(address);
    f.actions.trigger(cmd::mi_webrefresh);
    EXPECT_TRUE(waitLoaded(typed->view(), QStringLiteral("page.html"))) << qPrintable(typed->view()->url().toString());
    // Setting 163 = 3 hands addresses to the desktop's browser: no tab.
    f.settings.values[Setting::BrowserOpenWith] = QStringLiteral("3");
    const int before = f.page->count();
    EXPECT_EQ(browsers.open(QStringLiteral("http://127.0.0.1:1/x")), nullptr);
    EXPECT_EQ(f.page->count(), before);
    const bool handed = !f.launcher.opened.isEmpty()
        || (!f.launcher.started.isEmpty() && f.launcher.started.last().args.contains(QStringLiteral("http://127.0.0.1:1/x")));
    EXPECT_TRUE(handed);
}

TEST(PreviewViews, LivePreviewFollowsTheEditorAndOpensDeveloperTools)
{
    Fixture f;
    f.settings.values[Setting::ProgramAutoRefreshDelay] = QStringLiteral("10"); // 100 ms after the last change
    ASSERT_TRUE(f.open(f.pagePath));
    f.actions.setChecked(cmd::mi_autorefresh, true);
    f.actions.setChecked(cmd::mi_previewactive, true);
    TopPreviewPanel& panel = f.feature->topPanel();
    EXPECT_TRUE(panel.isVisible());
    ASSERT_TRUE(waitLoaded(panel.firstView()));
    EXPECT_EQ(panel.shownAddress(), f.pagePath);

    // A change in the editor reaches the preview after the delay.
    f.editor()->buffer().setText(QString::fromUtf8(kPage).replace(QLatin1String("para"), QLatin1String("typed")));
    EXPECT_TRUE(panel.refreshPending());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(panel.firstView(), QStringLiteral("document.getElementById('p').textContent")) == QLatin1String("typed"); },
        20000));
    // The style sheet beside the document still applies to the copy.
    EXPECT_EQ(evaluate(panel.firstView(), QStringLiteral("getComputedStyle(document.getElementById('p')).color")),
              QStringLiteral("rgb(255, 0, 0)"));

    // A phone's size, and back to filling the panel.
    panel.sizeBox()->setEditText(QStringLiteral("375x667 (iPhone 6/6S, iPhone 7, iPhone 8)"));
    QTest::keyClick(panel.sizeBox(), Qt::Key_Return);
    EXPECT_EQ(panel.firstView()->size(), QSize(375, 667));
    panel.sizeBox()->setEditText(QStringLiteral("Max"));
    QTest::keyClick(panel.sizeBox(), Qt::Key_Return);
    EXPECT_EQ(panel.firstView()->maximumWidth(), QWIDGETSIZE_MAX);

    // The developer tools switch the second view on first and dock under it.
    f.actions.setChecked(cmd::mi_browserchromedev, true);
    ASSERT_NE(panel.secondView(), nullptr);
    EXPECT_TRUE(f.actions.isChecked(cmd::mi_previewactivechrome));
    ASSERT_NE(panel.devToolsView(), nullptr);
    EXPECT_TRUE(panel.secondView()->showsDevTools());
    EXPECT_TRUE(waitLoaded(panel.devToolsView()));
    f.actions.setChecked(cmd::mi_browserchromedev, false);
    EXPECT_FALSE(panel.secondView()->showsDevTools());

    // An address typed in the panel (Enter in its box) is not replaced by the timer.
    panel.addressBox()->setEditText(QStringLiteral("about:blank"));
    QTest::keyClick(panel.addressBox(), Qt::Key_Return);
    f.editor()->buffer().setText(QStringLiteral("<p>again</p>"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.refreshPending(); }, 5000));
    EXPECT_EQ(panel.shownAddress(), QStringLiteral("about:blank"));
}

// F2 while the floating file preview shows puts the focus on its page; without it F2 is free for
// the other cases.
TEST(PreviewViews, FilePreviewTakesTheFocusWhileItShows)
{
    Fixture f;
    EXPECT_FALSE(f.feature->focusFilePreview()); // never made
    ASSERT_TRUE(f.open(f.pagePath));
    writeFileBytes(f.site.filePath(QStringLiteral("notes.txt")), "one\ntwo\n");
    FilePreviewPanel& panel = f.feature->filePreview();
    QSignalSpy shown(&panel, &FilePreviewPanel::shown);
    ASSERT_TRUE(panel.showFile(f.editor(), f.site.filePath(QStringLiteral("notes.txt")), f.site.path()));
    ASSERT_TRUE(shown.wait(10000));
    ASSERT_TRUE(panel.isVisible());
    f.window.activateWindow();
    EXPECT_TRUE(f.feature->focusFilePreview());
    EXPECT_TRUE(QTest::qWaitFor([&] { return DocEditor::fromWidget(QApplication::focusWidget()) == panel.textView(); }, 5000));
    panel.hide();
    EXPECT_FALSE(f.feature->focusFilePreview());
}

// The preview command keeps setting 350; the editor menu's item previews the link at the caret
// even with it off; F4 opens the previewed file at the preview's caret line; Esc closes it.
TEST(PreviewViews, FilePreviewCommandsShowOpenAndClose)
{
    Fixture f;
    nrv::settings().setText(Setting::EditorShowFilePreview, QStringLiteral("0"));
    f.feature->applySettings();
    QAction* automatic = f.actions.actionToPlace(cmd::mi_filepreview);
    ASSERT_NE(automatic, nullptr);
    EXPECT_FALSE(automatic->isChecked());
    automatic->trigger();
    EXPECT_EQ(nrv::settings().text(Setting::EditorShowFilePreview), QStringLiteral("1"));
    automatic->trigger();
    EXPECT_EQ(nrv::settings().text(Setting::EditorShowFilePreview), QStringLiteral("0"));
    EXPECT_FALSE(f.feature->closeFilePreview()); // nothing shows

    ASSERT_TRUE(f.open(f.pagePath));
    writeFileBytes(f.site.filePath(QStringLiteral("notes.txt")), "one\ntwo\n");
    f.editor()->buffer().setText(QStringLiteral("<a href=\"notes.txt\">x</a>"));
    f.editor()->setCaretXY({13, 1});
    FilePreviewPanel& panel = f.feature->filePreview();
    QSignalSpy shown(&panel, &FilePreviewPanel::shown);
    f.feature->showHideFilePreview(true);
    ASSERT_TRUE(shown.wait(10000));
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(QFileInfo(panel.textTarget()).fileName(), QStringLiteral("notes.txt"));

    QSignalSpy opened(f.feature, &PreviewFeature::fileOpenRequested);
    f.actions.trigger(cmd::mi_filepreviewopen);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0][0].toString()).fileName(), QStringLiteral("notes.txt"));
    EXPECT_EQ(opened[0][1].toString(), QStringLiteral("one"));

    EXPECT_TRUE(f.feature->closeFilePreview());
    EXPECT_FALSE(panel.isVisible());
    f.actions.trigger(cmd::mi_filepreviewopen); // only while it shows
    EXPECT_EQ(opened.size(), 1);
}
