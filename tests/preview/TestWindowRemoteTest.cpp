// The arranged test browsers worked from the main window: which key a pass sends and to whom,
// when a save reloads them, and how closing puts the windows back.
#include <gtest/gtest.h>

#include "preview/TestWindowRemote.h"

namespace {
// Records every request as "what id [argument]".
struct Recorder : testwindows::WindowRequests
{
    // The interface's methods are const, so the log must be mutable for them to append to it.
    mutable QStringList log;
    void activate(quint64 id) const override { log << QStringLiteral("activate %1").arg(id); }
    bool sendKey(quint64 id, quint32 key) const override
    {
        // The key is logged in hexadecimal without a prefix, so 0xffc2 reads as ffc2 in the
        // expected lists. Returning true reports the send as done.
        log << QStringLiteral("key %1 %2").arg(id).arg(key, 0, 16);
        return true;
    }
    void place(quint64 id, const QRect& r) const override
    {
        log << QStringLiteral("place %1 %2x%3").arg(id).arg(r.width()).arg(r.height());
    }
    void minimise(quint64 id) const override { log << QStringLiteral("minimise %1").arg(id); }
    void close(quint64 id) const override { log << QStringLiteral("close %1").arg(id); }
};

// The main window comes first, then two browsers and a record with handle 0. Chrome has a
// rectangle and show state 2, Firefox no rectangle and show state 1, so one list covers both ways
// of putting a browser back.
QVector<BrowserWindowRecord> arranged()
{
    // A QRect built from two points includes both corners: 0 to 99 is 100 wide, and Chrome's 100
    // to 899 is 800.
    BrowserWindowRecord main{.line = QString(),
                             .handle = 1,
                             .refreshKey = QStringLiteral("F5"),
                             .rect = QRect(QPoint(0, 0), QPoint(99, 99)),
                             .showState = 1,
                             .fileName = QStringLiteral("/site/index.html")};
    BrowserWindowRecord chrome{
        .line = QStringLiteral("Oldal - Google Chrome [2]"), .handle = 2, .rect = QRect(QPoint(100, 0), QPoint(899, 599)), .showState = 2};
    BrowserWindowRecord firefox{.line = QStringLiteral("Oldal — Mozilla Firefox [3]"), .handle = 3, .showState = 1};
    BrowserWindowRecord gone{.line = QStringLiteral("[0]"), .handle = 0};
    return {main, chrome, firefox, gone};
}
} // namespace

TEST(TestWindowRemote, PassesSendTheirKeyToEachBrowserAndGiveTheFrontBack)
{
    EXPECT_EQ(testwindows::keyOf(testwindows::Command::Scroll, QStringLiteral("pagedown")), 0xff56u);
    EXPECT_EQ(testwindows::keyOf(testwindows::Command::Scroll, QStringLiteral("PageDown")), 0xff55u); // anything else: up
    Recorder r;
    testwindows::sendToBrowsers(arranged(), testwindows::Command::Refresh, QString(), r, 0);
    // One activation precedes the keys, and the main window is activated last. The record with
    // handle 0 gets nothing.
    EXPECT_EQ(r.log, (QStringList{"activate 2", "key 2 ffc2", "key 3 ffc2", "activate 1"}));
    // Only the main window listed: nothing is sent.
    r.log.clear();
    testwindows::sendToBrowsers(arranged().mid(0, 1), testwindows::Command::Refresh, QString(), r, 0);
    EXPECT_TRUE(r.log.isEmpty());
    // A stop ends the pass before the next window.
    testwindows::sendToBrowsers(arranged(), testwindows::Command::Scroll, QString(), r, 0, [] { return true; });
    EXPECT_TRUE(r.log.isEmpty());
}

TEST(TestWindowRemote, ASaveReloadsOnlyTheBrowsersOfThatFile)
{
    const QVector<BrowserWindowRecord> list = arranged();
    // The name is compared with the main record's fileName, and a browser must be listed beside
    // it: the main record alone gives false.
    EXPECT_TRUE(testwindows::refreshesAfterSave(list, QStringLiteral("/site/index.html")));
    EXPECT_FALSE(testwindows::refreshesAfterSave(list, QStringLiteral("/site/other.html")));
    EXPECT_FALSE(testwindows::refreshesAfterSave(list.mid(0, 1), QStringLiteral("/site/index.html")));
    EXPECT_FALSE(testwindows::refreshesAfterSave({}, QString()));
}

TEST(TestWindowRemote, ClosingPutsTheWindowsBackAndEmptiesTheList)
{
    QVector<BrowserWindowRecord> list = arranged();
    Recorder r;
    testwindows::closeAll(list, r);
    // The main window gets its rectangle back first. Chrome is placed and, for its show state 2,
    // minimised before it is closed; Firefox is just closed, and handle 0 is passed over.
    EXPECT_EQ(r.log, (QStringList{"place 1 100x100", "place 2 800x600", "minimise 2", "close 2", "close 3", "activate 1"}));
    EXPECT_TRUE(list.isEmpty());
}
