// Tips, timing, anchors and the small panels of the main window frame.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include "utils/AnchorScanner.h"
#include "app/frame/HighlightPainter.h"
#include "app/frame/OperationsPanel.h"
#include "app/frame/PanelStatusBar.h"
#include "app/frame/TimedStatus.h"
#include "app/frame/TipQueue.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "core/windows/PopupWindows.h"
#include "core/windows/WindowTable.h"

#include <QLabel>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>

// A tip's entry string is what the queue remembers it by: an unforced request for a string it
// already took is refused. A forced request is accepted again, yet the shown list must not hold
// the entry twice.
TEST(TipQueue, EachTipOnceUnlessForced)
{
    TipQueue q;
    const QString e = TipQueue::entry(4, QString(), QString(), QString());
    EXPECT_TRUE(q.request(e, false));
    EXPECT_FALSE(q.request(e, false));
    EXPECT_EQ(q.queue().size(), 1);
    EXPECT_TRUE(q.request(e, true));
    EXPECT_EQ(q.shown().count(e), 1);
}

// The part before the first bar is what the user reads: the file's base name, a colon and the
// given title. The full path follows after $F$ and the action name after $A$. With file, command
// and title empty, the entry is just the numbered text of the tip table, with no separators.
TEST(TipQueue, EntryCarriesFileAndCommand)
{
    EXPECT_EQ(TipQueue::entry(1, QStringLiteral("/w/a.html"), QStringLiteral("mi_x"), QStringLiteral("T")),
              QStringLiteral("a.html : T|$F$/w/a.html|$A$mi_x"));
    EXPECT_EQ(TipQueue::entry(3, QString(), QString(), QString()), nrv::texts().tip(3));
}

TEST(TipQueue, DisabledNumbersMatchWhole)
{
    // A number counts only as a whole item between the commas, so 5 is found in "3,5" but not as
    // the last digit of "15". An empty list disables nothing.
    EXPECT_TRUE(TipQueue::isDisabled(5, QStringLiteral("3,5")));
    EXPECT_FALSE(TipQueue::isDisabled(5, QStringLiteral("15")));
    EXPECT_FALSE(TipQueue::isDisabled(5, QString()));
}

TEST(TipQueue, TimeGrowsWithLength)
{
    // The expected times fit 7 seconds plus one second for every 25 characters, with the quotient
    // rounded: 100 / 25 = 4 gives 11000, and 62 / 25 = 2.48 goes down to 2 and gives 9000.
    EXPECT_EQ(TipQueue::showMilliseconds(7, QString(100, QLatin1Char('x'))), 11000);
    EXPECT_EQ(TipQueue::showMilliseconds(7, QString(50, QLatin1Char('x'))), 9000);
    EXPECT_EQ(TipQueue::showMilliseconds(7, QString(75, QLatin1Char('x'))), 10000); // 3 rounds to 3
    EXPECT_EQ(TipQueue::showMilliseconds(7, QString(62, QLatin1Char('x'))), 9000);  // 2.48
}

TEST(TimedStatus, TenCharactersGiveWayAfterTwoSeconds)
{
    // The status reads its clock through the lambda, which captures this variable by reference, so
    // the test moves time by changing it and never waits.
    qint64 now = 1000;
    TimedStatus s([&now] { return now; });
    s.setText(QStringLiteral("before"));
    // The expected values fit a quarter of a second per character with halves rounded to the even
    // number: 10 / 4 = 2.5 gives 2 seconds. Rounding halves up would give 3000 here.
    EXPECT_EQ(s.showTimed(QStringLiteral("0123456789"), 10), 2000); // 2.5 rounds to 2
    // A hint that arrives while a timed text is up must not replace it. It is held back and
    // becomes the text shown when the time is over.
    s.hint(QStringLiteral("hint meanwhile"));
    EXPECT_EQ(s.text(), QStringLiteral("0123456789"));
    // The text started at 1000 and lasts 2000, so a poll at 2999 changes nothing and the poll at
    // exactly 3000 ends it.
    now += 1999;
    EXPECT_FALSE(s.poll());
    now += 1;
    EXPECT_TRUE(s.poll());
    EXPECT_EQ(s.text(), QStringLiteral("hint meanwhile"));
    EXPECT_FALSE(s.isTimed());
}

TEST(TimedStatus, RestoresPreviousTextAndShortTextsEnd)
{
    qint64 now = 0;
    TimedStatus s([&now] { return now; });
    s.setText(QStringLiteral("before"));
    // Two characters would compute zero; a second is the least.
    EXPECT_EQ(s.showTimed(QStringLiteral("ok"), 2), 1000);
    // No hint arrived this time, so the text from before the timed one comes back at the deadline.
    now = 1000;
    EXPECT_TRUE(s.poll());
    EXPECT_EQ(s.text(), QStringLiteral("before"));
}

TEST(AnchorScanner, NamesOfPlainAnchors)
{
    // A null anchor means that the scan must return an empty list for the tag. The names come back
    // without their quotes and with inner spaces removed, as "two words" becomes "twowords".
    const struct
    {
        const char* tag;
        const char* anchor;
    } cases[] = {
        {"<a name=\"top\">", "top"},         {"<A NAME='end'>", "end"},
        {"<a href='#top'>", nullptr},        {"<a name=\"x\" id=\"y\">", "x"}, // only the name's value
        {"<abbr name=z>", nullptr},                                            // not an anchor tag
        {"<a Href='#t' name='t'>", nullptr},                                   // href in any case
        {"<a href='#t' name='t'>", nullptr}, {"<a name=\"two words\">", "twowords"},
        {"<a\nname=plain>", "plain"},        {"<a name=\"open", "open"}, // unclosed at the end of the text
    };
    for (const auto& c : cases) {
        const QStringList got = AnchorScanner::scan(QString::fromUtf8(c.tag));
        if (c.anchor)
            EXPECT_EQ(got, QStringList{QString::fromUtf8(c.anchor)}) << c.tag;
        else
            EXPECT_TRUE(got.isEmpty()) << c.tag;
    }
    // Several anchors in one text are returned in text order; closing tags and other elements
    // between them add nothing.
    EXPECT_EQ(AnchorScanner::scan(QStringLiteral("<p>x</p><a name=a1>1</a><b><a name='a2'>")),
              (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));
}

TEST(HighlightPainter, BandsRunFromWindowToLevelColour)
{
    // Band 0 is the plain window colour and band 26 the full level colour. Band 13 is halfway: red
    // 200 + 55 / 2 = 227.5 rounds to 228, green and blue fall from 200 to 100.
    const QColor base(200, 200, 200), target(255, 0, 0);
    EXPECT_EQ(HighlightPainter::bandColor(base, target, 0), base);
    EXPECT_EQ(HighlightPainter::bandColor(base, target, 26), target);
    EXPECT_EQ(HighlightPainter::bandColor(base, target, 13), QColor(228, 100, 100));
}

TEST(OperationsPanel, CountsBlinkWhileWorkRunsAndCtrlClickRemovesFinishedWork)
{
    Operations ops;
    PanelStatusBar bar(nullptr);
    OperationsPanel panel(ops, &bar);
    // With no operations the panel takes no room at all; the same zero width must return at the
    // end, when the list is empty again.
    EXPECT_EQ(bar.panelWidth(OperationsPanel::kPanel), 0);
    const int a = ops.start({.group = QStringLiteral("Keresés"), .text = QStringLiteral("alma")});
    const int b = ops.begin(QStringLiteral("Feltöltés"));
    ops.setProgress(b, 30);
    // Pending events are handled before the bar is read, so that an update the panel has queued is
    // delivered first.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.panelText(OperationsPanel::kPanel), QStringLiteral("2/2"));
    EXPECT_GE(bar.panelWidth(OperationsPanel::kPanel), 40);
    // The hint has one line per operation. The percentage stands only after the one whose progress
    // was set.
    EXPECT_EQ(bar.panelHint(OperationsPanel::kPanel), QStringLiteral("alma\nFeltöltés 30%"));
    EXPECT_TRUE(panel.blinking());

    panel.chooseEntry(a, Qt::ControlModifier); // running: stays
    ops.finish(a, QString(), true);
    ops.finish(b);
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel.blinking());
    // The text counts running work against all entries. The total is still 2, which also proves
    // that the Ctrl click on the first entry while it ran removed nothing.
    EXPECT_EQ(bar.panelText(OperationsPanel::kPanel), QStringLiteral("[X]0/2")); // steady once nothing runs

    panel.chooseEntry(b, Qt::NoModifier); // a plain click keeps the entry
    panel.chooseEntry(a, Qt::ControlModifier);
    panel.chooseEntry(b, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ops.entries().isEmpty());
    EXPECT_EQ(bar.panelWidth(OperationsPanel::kPanel), 0);
}

TEST(OperationsPanel, LogShowsOnThePopupPageAndOpensAsADocument)
{
    FakeMessages messages;
    QWidget owner;
    WindowTable table(&owner);
    PopupWindows popups(table);
    QString opened;
    const auto open = [&opened](const QString& text) { opened = text; };
    OperationsPanel::showLog(popups, QStringLiteral("Másolás"), QStringLiteral("régi"), open);
    // The second log takes the place of the first on the same page, so only its own text may be in
    // the memo.
    OperationsPanel::showLog(popups, QStringLiteral("Keresés"), QStringLiteral("a.txt (2)"), open);
    ASSERT_TRUE(popups.window() && popups.window()->isVisible());
    EXPECT_EQ(popups.currentPage(), OperationsPanel::kLogPage);
    EXPECT_EQ(popups.window()->findChild<QPlainTextEdit*>(QStringLiteral("memo"))->toPlainText(), QStringLiteral("a.txt (2)"));
    popups.window()->findChild<QPushButton*>(QStringLiteral("btnlinkcontrol2"))->click();
    // The document opened from the popup starts with the title, then an empty line, then the log,
    // with CRLF line ends. The click also closes the popup.
    EXPECT_EQ(opened, QStringLiteral("Keresés\r\n\r\na.txt (2)"));
    EXPECT_FALSE(popups.window()->isVisible());
}

// The welcome's lines stood on top of each other in the one-line panel, cut in half.
TEST(PanelStatusBar, TextOfSeveralLinesShowsOnOneLine)
{
    PanelStatusBar bar(nullptr);
    const QString welcome = QStringLiteral("Üdvözlünk!\r\n\r\nJó munkát!");
    bar.setPanelText(3, welcome);
    // The panel hands back the text exactly as it was set. Only the label joins the lines, so a
    // caller reading the panel still gets its line breaks.
    EXPECT_EQ(bar.panelText(3), welcome);
    QStringList shown;
    for (const QLabel* l : bar.findChildren<QLabel*>())
        shown << l->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("Üdvözlünk! Jó munkát!"))) << shown.join(QLatin1Char('|')).toStdString();
    bar.setPanelText(0, QStringLiteral("1: 1  [1; ?]"));
    EXPECT_EQ(bar.panelText(0), QStringLiteral("1: 1  [1; ?]"));
}

// "Módosítva" was cut in the 65-pixel panel: a fixed-width panel widens to its text, and keeps
// the width when the text goes.
TEST(PanelStatusBar, FixedPanelWidensToItsText)
{
    PanelStatusBar bar(nullptr);
    const QString word = QStringLiteral("Módosítva, nagyon hosszan");
    bar.setPanelText(1, word);
    QLabel* shown = nullptr;
    for (QLabel* l : bar.findChildren<QLabel*>())
        if (l->text() == word)
            shown = l;
    // The label is found by its exact text. Without a match the pointer stays null, and the test
    // must stop here before using it.
    ASSERT_NE(shown, nullptr);
    const QWidget* frame = shown->parentWidget();
    // The frame needs the width of the text in the label's own font and 6 pixels more, so the
    // check holds whatever font the machine has.
    EXPECT_GE(frame->width(), shown->fontMetrics().horizontalAdvance(word) + 6);
    const int wide = frame->width();
    bar.setPanelText(1, QString());
    EXPECT_EQ(frame->width(), wide);
    EXPECT_EQ(bar.panelWidth(1), 65); // the stored width stays the setting's
}
