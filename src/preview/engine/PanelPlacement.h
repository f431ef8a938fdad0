#pragma once
// Where the floating file-preview panel goes: beside the caret or the mouse, never off screen.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace PanelPlacement {

struct Input
{
    QPoint mouse;
    QSize panel;
    bool atCaret = false;   // the caret gave the target: the panel goes above the caret
    QPoint caret;           // the caret's screen position
    int lineHeight = 0;     // of the panel's text view
    bool linkCheck = false; // asked by the link checker: to the right of and above the mouse
    QSize screen;           // the screen's size
    int workAreaHeight = 0; // the height of the screen's work area
};

QPoint place(const Input& in);

} // namespace PanelPlacement
