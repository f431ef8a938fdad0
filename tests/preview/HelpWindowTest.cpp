#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QUrl>

#include "TestSupport.h"
#include "core/capabilities/WebPages.h"
#include "preview/FilePreviewPanel.h"
#include "preview/help/BrowserWindow.h"
#include "preview/help/HelpWindow.h"
#include "platform/web/WebView.h"

// The window shows the list of a category and, closed, keeps what the user left in it: an added
// page joins the book, the page shown last becomes the default, a removed saved page loses its file.
TEST(HelpWindow, ClosingKeepsTheShownListInTheBook)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QDir().mkpath(folder.file("WebHelp"));
    const QString saved = writeFileBytes(folder.file("WebHelp/HEAD_1.htm"), "<p>saved</p>");
    const QString first = QUrl::fromLocalFile(writeFileBytes(folder.file("a.html"), "<p>a</p>")).toString();
    const QString second = QUrl::fromLocalFile(writeFileBytes(folder.file("b.html"), "<p>b</p>")).toString();
    HelpAddressBook book;
    book.parse({"[HEAD]", "|" + first, "HEAD 1"});
    ASSERT_TRUE(book.save(HelpWindow::bookPath(), HelpWindow::savedPagesFolder()));

    HelpWindow window(nullptr, nullptr, nullptr);
    window.showCategory("head");
    EXPECT_EQ(window.listedEntries(), QStringList({first, "HEAD 1"}));
    EXPECT_EQ(window.addressBox()->currentText(), first);
    window.addressBox()->removeItem(1);
    window.addressBox()->addItem(second);
    window.addressBox()->setEditText(second);
    window.close();

    HelpAddressBook written;
    ASSERT_TRUE(written.load(HelpWindow::bookPath()));
    EXPECT_EQ(written.lines(), QStringList({"[HEAD]", first, "|" + second}));
    EXPECT_FALSE(QFile::exists(saved));
}

// A help page names the window by its own title; before it arrives, and for a page without one,
// the window is "Súgó", never the page's file address.
TEST(HelpWindow, ThePageTitleNamesTheWindow)
{
    TempProgramFolder folder;
    FakeSettings settings;
    const QString titled = QUrl::fromLocalFile(writeFileBytes(folder.file("a.html"),
                                                              "<html><head><title>Program állományai</title></head><body>a</body></html>"))
                               .toString();
    const QString untitled = QUrl::fromLocalFile(writeFileBytes(folder.file("b.html"), "<p>b</p>")).toString();
    HelpWindow window(nullptr, nullptr, nullptr);
    window.openPage(titled, true, false, 0);
    EXPECT_EQ(window.windowTitle(), "Súgó");
    if (!window.view()->hasEngine())
        GTEST_SKIP() << "no web engine";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.windowTitle() == "Program állományai"; }, 20000)) << qPrintable(window.windowTitle());
    window.openPage(untitled, true, false, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.view()->isReady() && window.view()->url().fileName() == "b.html"; }, 20000));
    EXPECT_EQ(window.windowTitle(), "Súgó");
}

TEST(HelpWindow, EmptyCategorySearchesTheWebAndMissingSavedPageIsOffered)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    HelpWindow window(nullptr, nullptr, nullptr);
    window.showCategory("BODY");
    EXPECT_TRUE(window.listedEntries().isEmpty());
    EXPECT_TRUE(window.addressBox()->currentText().contains("BODY"));

    window.addressBox()->addItem("BODY 2");
    messages.answer = Answer::Yes;
    window.addressOf("BODY 2");
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.contains(QDir::toNativeSeparators(folder.file("WebHelp/BODY_2.htm"))));
    EXPECT_TRUE(window.listedEntries().isEmpty());
    window.hide();
}

TEST(HelpWindow, AddAndRemoveShowOnlyWhileTheWindowIsVisible)
{
    TempProgramFolder folder;
    FakeSettings settings;
    HelpWindow window(nullptr, nullptr, nullptr);
    QMenu* menu = window.pageMenu();
    emit menu->aboutToShow();
    const auto visible = [menu](const char* name) {
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(name))
                return a->isVisible();
        return false;
    };
    EXPECT_FALSE(visible("mi_webhelpadd"));
    window.show();
    emit menu->aboutToShow();
    EXPECT_TRUE(visible("mi_webhelpadd"));
    EXPECT_TRUE(visible("mi_webhelpdel"));
    window.hide();
}

// The browser window: a page opens in it in front and on top; its menu acts on its own page;
// Esc closes it and gives the focus back.
TEST(BrowserWindow, ShowsThePageOnTopAndItsMenuActsOnIt)
{
    TempProgramFolder folder;
    FakeSettings settings;
    QStringList inTab;
    int focusReturned = 0;
    struct Tabs : WebPages
    {
        QStringList& opened;
        explicit Tabs(QStringList& list) : opened(list) {}
        void openInBrowserTab(const QString& address) override { opened << address; }
        QStringList visitedAddresses() const override { return {}; }
        void setVisitedAddresses(const QStringList&) override {}
    } tabs(inTab);
    BrowserWindow window(nullptr, &tabs);
    QObject::connect(&window, &BrowserWindow::closed, [&focusReturned] { ++focusReturned; });
    EXPECT_EQ(window.objectName(), "frmbrowser");
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    const QUrl page =
        QUrl::fromLocalFile(writeFileBytes(folder.file("a.html"), "<html><head><title>Lap A</title></head><body>a</body></html>"));
    window.openPage(page);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.statusText(), page.toString());
    if (!window.view()->hasEngine())
        GTEST_SKIP() << "no web engine";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.view()->isReady(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.windowTitle() == "Lap A"; }, 5000));

    QAction* tab = window.pageMenu()->findChild<QAction*>("mi_webopenbrowser");
    QAction* onTop = window.pageMenu()->findChild<QAction*>("mi_webhelpstayontop");
    ASSERT_TRUE(tab && onTop);
    EXPECT_TRUE(onTop->isChecked());
    tab->trigger();
    EXPECT_EQ(inTab, QStringList({page.toString()}));
    onTop->trigger(); // off
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());

    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(focusReturned, 1);
}

// The program ended (SIGSEGV in the back store's OpenGL flush) when the file preview showed a
// page after the help window had been open: the main window's children had become native, so
// the floating preview dock got a plain native window before its web view came in, and Qt,
// finding the engine's OpenGL widgets among its descendants, flushed it through OpenGL. The
// engine's widgets live in windows of their own (where the platform switches surfaces for
// them), never under another window, so every other window keeps its plain drawing.
TEST(HelpWindow, AFilePreviewAfterTheHelpWindowDrawsAndKeepsTheEnginesWidgetsApart)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    const QString page = writeFileBytes(folder.file("a.html"), "<html><head><title>Lap</title></head><body><p>a</p></body></html>");
    QMainWindow main;
    main.setCentralWidget(new QWidget(&main));
    main.resize(800, 600);
    main.show();
    // A native child makes its siblings native, as a web view's window container does.
    auto* native = new QWidget(main.centralWidget());
    native->winId();
    HelpWindow help(&main, nullptr, nullptr);
    help.openPage(QUrl::fromLocalFile(page).toString(), true, false, 0);
    help.show();
    if (!help.view()->hasEngine())
        GTEST_SKIP() << "no web engine";
    ASSERT_TRUE(QTest::qWaitFor([&] { return help.view()->isReady(); }, 20000));

    auto* preview = new FilePreviewPanel(QStringLiteral("Előnézet"), &main);
    main.addDockWidget(Qt::RightDockWidgetArea, preview);
    preview->setFloating(true);
    preview->showPage(QUrl::fromLocalFile(page), page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->browser()->isReady(); }, 20000));
    for (QWidget* top : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&help), static_cast<QWidget*>(preview)})
        top->repaint();
    QTest::qWait(200);
    EXPECT_TRUE(preview->isVisible());

    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return; // the engine draws inside the view itself there
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->objectName() == QLatin1String("webEngineHost"))
            continue;
        for (QWidget* inside : top->findChildren<QWidget*>())
            EXPECT_FALSE(inside->inherits("QOpenGLWidget") || inside->inherits("QQuickWidget"))
                << qPrintable(top->objectName()) << " holds " << inside->metaObject()->className();
    }
}
