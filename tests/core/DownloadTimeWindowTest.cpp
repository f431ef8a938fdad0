// The download-time window: the times at the line speeds, the size line and the own speed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "TestSupport.h"
#include "core/windows/DownloadTimeWindow.h"

namespace {

TEST(DownloadTimeWindow, TimesAtTheLineSpeedsAndTheSizeLine)
{
    // The first value fits kilobytes divided by the line speed: 65536 bytes are 64 Kb, and 64 / 33
    // gives 1,939 for the 33 modem.
    EXPECT_EQ(DownloadTimeWindow::times(65536),
              QStringList({QStringLiteral("1,939"), QStringLiteral("1,201"), QStringLiteral("1"), QStringLiteral("0,5"),
                           QStringLiteral("0,125"), QStringLiteral("0,0625"), QStringLiteral("0,032")}));
    // A zero size is left out of the printed sum, and 1044 / 1024 is shown as a whole 1 Kb.
    EXPECT_EQ(DownloadTimeWindow::sizeSummary({1024, 0, 20}), QStringLiteral("Letöltési méret : 1.024 + 20 = 1.044 b = 1 Kb"));
    // A small page counts as 1 Kb, never 0.
    EXPECT_EQ(DownloadTimeWindow::sizeSummary({100}), QStringLiteral("Letöltési méret : 100 = 100 b = 1 Kb"));
    EXPECT_EQ(DownloadTimeWindow::sizeSummary({1536000}), QStringLiteral("Letöltési méret : 1.536.000 = 1.536.000 b = 1.500 Kb"));
}

TEST(DownloadTimeWindow, OwnSpeedTakesOnlyWholeNumbersAboveZero)
{
    FakeSettings settings;
    DownloadTimeWindow window;
    window.fill({65536});
    EXPECT_EQ(window.table()->item(0, 0)->text(), QStringLiteral("33 (Modem)"));
    // Row 1 holds the times in the order times() gives them, so column 2 is its third value.
    EXPECT_EQ(window.table()->item(1, 2)->text(), QStringLiteral("1"));

    window.ownSpeedEdit()->setText(QStringLiteral("3"));
    // The own speed counts in thousands: 65536 / (3 * 1000) = 21,845..., not in units of 1024 as
    // the table does.
    EXPECT_EQ(window.ownSpeedResult()->text(), QStringLiteral("21,8453333333333"));
    // Refused text leaves the last good result standing, so each pass still finds the answer for
    // 3.
    for (const char* bad : {"0", "-5", "x", "1,5", ""}) {
        window.ownSpeedEdit()->setText(QString::fromLatin1(bad));
        EXPECT_EQ(window.ownSpeedResult()->text(), QStringLiteral("21,8453333333333")) << bad;
    }
    window.ownSpeedEdit()->setText(QStringLiteral("8"));
    EXPECT_EQ(window.ownSpeedResult()->text(), QStringLiteral("8,192"));
}

} // namespace
