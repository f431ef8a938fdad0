#include <gtest/gtest.h>

#include "core/widgets/WindowPlacement.h"

TEST(WindowPlacement, ClampsIntoWorkArea)
{
    const QRect work(0, 0, 1920, 1040);
    const QRect main(100, 100, 800, 600);
    EXPECT_EQ(WindowPlacement::place(QSize(400, 300), 5000, -5, main, work), QPoint(1520, 0));
    EXPECT_EQ(WindowPlacement::place(QSize(400, 300), -1, -1, main, work), QPoint(300, 250));
    // Centred on a main window at the screen's edge, then clamped.
    EXPECT_EQ(WindowPlacement::place(QSize(400, 300), -1, -1, QRect(1800, 900, 200, 200), work), QPoint(1520, 740));
}

TEST(WindowPlacement, TilingAndPreviewColumns)
{
    const QRect work(0, 0, 1920, 1040);
    EXPECT_EQ(WindowPlacement::tile(1, 1, 2, work), QRect(0, 520, 1920, 520));
    EXPECT_EQ(WindowPlacement::tile(2, 2, 3, work), QRect(1280, 0, 640, 1040));
    EXPECT_EQ(WindowPlacement::gridColumnWidth(400, 4), 101);
    EXPECT_EQ(WindowPlacement::gridColumnWidth(400, 7), 110);
}
