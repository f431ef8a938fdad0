#pragma once
// Where the first-run window goes: to the right of the main window; on a screen too narrow for
// both, the main window moves to the left edge and shrinks so the first-run window fits with
// 10 pixels to spare.
struct FirstRunPlacement
{
    int mainLeft, mainWidth, firstLeft;

    static FirstRunPlacement place(int screenWidth, int mainLeft, int mainWidth, int firstWidth)
    {
        if (screenWidth < mainLeft + mainWidth + firstWidth + 10) {
            mainLeft = 0;
            mainWidth = screenWidth - firstWidth - 10;
        }
        return {mainLeft, mainWidth, mainLeft + mainWidth};
    }
};
