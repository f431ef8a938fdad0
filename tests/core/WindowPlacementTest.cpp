/*
 * Checks the arithmetic that positions and sizes windows, using plain rectangles, so no window or
 * real screen is needed. Each call depends on its arguments alone, and expected values are in the
 * same coordinates as the screens passed in.
 */
#include <gtest/gtest.h>

#include "core/widgets/WindowPlacement.h"

TEST(WindowPlacement, ClampsIntoWorkArea)
{
    const QRect work(0, 0, 1920, 1040);
    const QRect main(100, 100, 800, 600);
    // 5000 is pulled back to 1920 - 400 = 1520, and -5 up to 0.
    EXPECT_EQ(WindowPlacement::place(QSize(400, 300), 5000, -5, main, work), QPoint(1520, 0));
    // A position of -1, -1 means centred on the main window: 100 + (800 - 400) / 2 = 300 and 100 +
    // (600 - 300) / 2 = 250.
    EXPECT_EQ(WindowPlacement::place(QSize(400, 300), -1, -1, main, work), QPoint(300, 250));
    // Centred on a main window at the screen's edge, then clamped.
    EXPECT_EQ(WindowPlacement::place(QSize(400, 300), -1, -1, QRect(1800, 900, 200, 200), work), QPoint(1520, 740));
}

// A stored size of 2147483647 used to make a 32767x32767 window that grew to gigabytes, and
// bounds off every screen were kept.
TEST(WindowPlacement, StoredBoundsFitTheScreenTheyBelongTo)
{
    const QRect primary(0, 0, 1600, 960), right(1600, 0, 1280, 1000);
    const QList<QRect> screens{primary, right};
    // The smallest int is written as a subtraction because 2147483648 does not fit an int.
    const int huge = 2147483647, low = -2147483647 - 1;
    const struct
    {
        const char* what;
        int left, top, width, height;
        QRect fitted;
    } cases[] = {
        {"fits as it is", 15, 15, 750, 550, QRect(15, 15, 750, 550)},
        {"largest int size", 15, 15, huge, huge, QRect(0, 0, 1600, 960)},
        {"largest int position", huge, huge, 750, 550, QRect(850, 410, 750, 550)},
        {"smallest int position", low, low, 750, 550, QRect(0, 0, 750, 550)},
        {"off to the left", -5000, 100, 750, 550, QRect(0, 100, 750, 550)},
        {"mostly on the second screen", 2000, 900, 750, 550, QRect(2000, 450, 750, 550)},
        {"wider than the second screen", 1700, 0, 1500, 500, QRect(1600, 0, 1280, 500)},
    };
    // Sizes are cut to the screen and positions moved inside it: on the second screen, top 900
    // becomes 1000 - 550 = 450.
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacement::fitOnScreen(c.left, c.top, c.width, c.height, screens), c.fitted) << c.what;
}

// The first start opened a 750x550 window on a 1600x1000 screen.
TEST(WindowPlacement, FirstStartTakesMostOfTheScreen)
{
    EXPECT_EQ(WindowPlacement::firstStart(QRect(0, 0, 1600, 1000)), QRect(160, 100, 1280, 800));
    // Four fifths of each side, centred: 1280 gives 1024, and left is 1600 + 128 = 1728.
    EXPECT_EQ(WindowPlacement::firstStart(QRect(1600, 30, 1280, 990)), QRect(1728, 129, 1024, 792));
}

TEST(WindowPlacement, TilingAndPreviewColumns)
{
    const QRect work(0, 0, 1920, 1040);
    EXPECT_EQ(WindowPlacement::tile(1, 1, 2, work), QRect(0, 520, 1920, 520));
    // Tiles count from 0: the third of three columns starts at 2 * 640 = 1280.
    EXPECT_EQ(WindowPlacement::tile(2, 2, 3, work), QRect(1280, 0, 640, 1040));
    EXPECT_EQ(WindowPlacement::gridColumnWidth(400, 4), 101);
    // An even share would be 57, so the width is raised to 110.
    EXPECT_EQ(WindowPlacement::gridColumnWidth(400, 7), 110);
}
