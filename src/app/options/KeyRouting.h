#pragma once
// Keys of the input dialog, seen before the focused control: the visible panel takes the keys
// it uses itself (F2, Ctrl+Tab, arrows ...), Esc runs its cancel command or closes the dialog,
// Enter runs its OK command unless the panel lets the key reach the focused control. While a
// cell of a grid is being edited, Enter and Esc belong to that cell (kept or dropped).
class InputDialog;
class QKeyEvent;
class QWidget;

class KeyRouting
{
public:
    // True when the key was used up and must not reach `target`, the focused control.
    static bool keyPress(InputDialog& dialog, QKeyEvent* event, const QWidget* target);

private:
    static bool escape(InputDialog& dialog);
    static bool enter(InputDialog& dialog, QKeyEvent* event);
};
