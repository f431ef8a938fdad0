#pragma once
// A modal dialog opens above every window of the program. A window kept on top of the others
// (the batch operations window, a window the user pinned) sits in the window manager's upper
// layer, under which a dialog of another window would open unseen while it holds the keyboard.
// While such a window is shown, a modal dialog that shows joins that layer (on X11: the state
// _NET_WM_STATE_ABOVE, given before the window is mapped and gone with it when it hides; the
// dialog's own window flags stay as they are, so Qt does not make its window anew).
class QWidget;

namespace dialogStacking {
// Call once, after the application object is made.
void keepModalDialogsAboveStayOnTopWindows();
// Whether `dialog`, about to show, goes on top: it is a modal window, not on top itself, and
// another shown window of the program stays on top.
bool needsStayOnTop(const QWidget* dialog);
} // namespace dialogStacking
