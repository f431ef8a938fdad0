// Many files chosen together in the Open dialog: the per-file work must not grow with the number
// of tabs already open. Checked by what is done, never by time: one close button for the page
// whatever the count, and one announcement (one workspace save) for the whole batch.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include "DocumentsHostTestSupport.h"
#include "TestFiles.h"
#include "core/operations/Operations.h"
#include "documents/load/FileBatchOpen.h"
#include "documents/load/OpenCommands.h"
#include "documents/load/TabOpener.h"
#include "documents/view/CurrentTabCloseButton.h"

namespace {

// The tabs of the bar that carry a button on their close side.
QList<int> tabsWithButtons(const QTabBar* bar)
{
    QList<int> out;
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabButton(i, QTabBar::LeftSide) || bar->tabButton(i, QTabBar::RightSide))
            out << i;
    return out;
}

QList<QAbstractButton*> closeButtons(const QTabBar* bar)
{
    return bar->findChildren<QAbstractButton*>(QStringLiteral("currentTabClose"));
}

void settleDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

// One button, always on the tab in front: it follows the current tab, survives the close of its
// own tab (the bar deletes a removed tab's buttons), and a click asks to close the tab it is on.
TEST(CurrentTabCloseButton, OneButtonFollowsTheTabInFront)
{
    QTabWidget page;
    new CurrentTabCloseButton(&page);
    page.show();
    for (int i = 0; i < 40; ++i)
        page.addTab(new QWidget, QStringLiteral("t%1").arg(i));
    QTabBar* bar = page.tabBar();
    EXPECT_FALSE(page.tabsClosable());
    EXPECT_EQ(tabsWithButtons(bar), QList<int>{0});

    page.setCurrentIndex(7);
    EXPECT_EQ(tabsWithButtons(bar), QList<int>{7});
    page.removeTab(2); // before the current one: the button stays with its tab
    EXPECT_EQ(tabsWithButtons(bar), QList<int>{6});

    QObject::connect(&page, &QTabWidget::tabCloseRequested, &page, [&page](int i) { delete page.widget(i); });
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const int before = page.count();
        const QWidget* front = page.currentWidget();
        ASSERT_EQ(closeButtons(bar).size(), 1);
        closeButtons(bar).first()->click();
        settleDeletions();
        EXPECT_EQ(page.count(), before - 1);
        EXPECT_EQ(page.indexOf(const_cast<QWidget*>(front)), -1) << "the tab in front closed";
        EXPECT_EQ(tabsWithButtons(bar), QList<int>{page.currentIndex()});
        EXPECT_EQ(closeButtons(bar).size(), 1);
    }
    while (page.count() > 0)
        delete page.widget(0);
    settleDeletions();
    EXPECT_TRUE(tabsWithButtons(bar).isEmpty());
}

struct OpenManyFilesTest : ::testing::Test
{
    void SetUp() override
    {
        step = FileBatchOpen::stepMs;
        FileBatchOpen::stepMs = 0; // a file per step: the batch goes over many turns of the event loop
        nrv::operations().clearFinished();
        for (int i = 0; i < 30; ++i)
            files << writeFileBytes(dir.filePath(QStringLiteral("p%1.html").arg(i, 2, 10, QLatin1Char('0'))), "<p>x</p>\n");
    }
    void TearDown() override
    {
        FileBatchOpen::stepMs = step;
        nrv::operations().clearFinished();
    }
    bool waitUntil(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(20000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    int step = 0;
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    QTemporaryDir dir;
    QStringList files;
};

// The workspace is kept once, after the last file of the batch, not after each step; the page
// keeps one close button however many tabs open.
TEST_F(OpenManyFilesTest, OneAnnouncementAndOneCloseButtonPerBatch)
{
    host.window.show();
    QStringList announced;
    QObject::connect(&host.documents().opener(), &TabOpener::fileShownFirst, [&](const QString& f) { announced << f; });
    int openedWhenAnnounced = -1;
    QObject::connect(&host.documents().opener(), &TabOpener::fileShownFirst,
                     [&] { openedWhenAnnounced = host.documents().tabs().count(); });
    host.documents().openCommands().openChosen(files);
    ASSERT_TRUE(waitUntil([&] { return !announced.isEmpty() && host.documents().tabs().tabOfFile(files.last()) >= 0; }));
    settleDeletions();
    EXPECT_EQ(announced, QStringList{files.last()});
    EXPECT_EQ(openedWhenAnnounced, files.size()) << "announced only once every file had its tab";
    const QTabBar* bar = host.tabWidget()->tabBar();
    EXPECT_EQ(host.tabWidget()->count(), files.size());
    EXPECT_EQ(closeButtons(bar).size(), 1);
    EXPECT_EQ(tabsWithButtons(bar), QList<int>{host.tabWidget()->currentIndex()});
    EXPECT_EQ(host.activeFileName(), files.last());
    // Hidden while its tabs came, the page is back with the last file's editor in view.
    EXPECT_TRUE(host.tabWidget()->isVisible());
    ASSERT_NE(host.editorAt(-1), nullptr);
    EXPECT_TRUE(host.editorAt(-1)->isVisible());
}

// Stopped from the running operations: the files after the stop get no tab, the last one opened
// is in front, and what did open is announced once.
TEST_F(OpenManyFilesTest, StopFromTheOperationsListEndsTheBatch)
{
    host.window.show();
    QStringList announced;
    QObject::connect(&host.documents().opener(), &TabOpener::fileShownFirst, [&](const QString& f) { announced << f; });
    host.documents().openCommands().openChosen(files);
    const auto listed = [&]() -> std::optional<Operations::Entry> {
        for (const Operations::Entry& e : nrv::operations().entries())
            if (e.group == QStringLiteral("Megnyitás") && e.running)
                return e;
        return std::nullopt;
    };
    ASSERT_TRUE(waitUntil([&] { return host.documents().tabs().tabOfFile(files[4]) >= 0; }));
    ASSERT_TRUE(listed());
    EXPECT_GT(listed()->progress, 0);
    nrv::operations().requestStop(listed()->id);
    ASSERT_TRUE(waitUntil([&] { return !listed(); }));
    const int opened = host.documents().tabs().count();
    EXPECT_LT(opened, files.size());
    EXPECT_LT(host.documents().tabs().tabOfFile(files.last()), 0);
    const QString lastOpened = files[opened - 1];
    EXPECT_EQ(host.activeFileName(), lastOpened);
    EXPECT_EQ(announced, QStringList{lastOpened});
}
