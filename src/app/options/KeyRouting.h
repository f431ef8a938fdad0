#pragma once
// Keys of the input dialog, seen before the focused control: Esc cancels the visible panel,
// Enter runs its OK command, and a few panels take F2, Ctrl+Tab, arrows and Ctrl+arrows.
// All routing is in the tables of KeyRouting.cpp.
class QKeyEvent;
class TfBeker;

class KeyRouting
{
public:
    // True when the key was used up and must not reach the focused control.
    static bool keyPress(TfBeker& dialog, QKeyEvent* event);

private:
    static bool keyDown(TfBeker& dialog, QKeyEvent* event);
    static bool enter(TfBeker& dialog, QKeyEvent* event);
};
