// Routines of the text tools' panels: the print preview's zoom.
#include <gtest/gtest.h>

#include "textops/panels/TextPanelRoutines.h"

TEST(TextPanelRoutines, PrintPreviewZoom)
{
    const struct
    {
        int zoom;
        bool left;
        bool whole;
        int out;
    } zooms[] = {
        {300, true, false, 400}, {30, false, false, 25}, {100, false, false, 50}, {75, true, true, 100}, {51, false, false, 25},
    };
    for (const auto& z : zooms)
        EXPECT_EQ(printPreviewZoom(z.zoom, z.left, z.whole), z.out) << z.zoom;
}
