/*
 * Computes the panel's top left corner from the mouse or caret, then corrects it against the
 * screen edges.
 */
#include "preview/engine/PanelPlacement.h"

namespace PanelPlacement {

QPoint place(const Input& in)
{
    int x = in.mouse.x() - in.panel.width() / 2;
    int y = in.mouse.y() - in.panel.height() / 2;
    if (in.atCaret) {
        x = in.caret.x();
        y = in.caret.y();
    }
    y -= in.panel.height() + in.lineHeight;
    if (in.linkCheck) {
        x = in.mouse.x() + 10;
        y = in.mouse.y() - in.panel.height() - 20;
    }
    x = qMax(0, x);
    y = qMax(0, y);
    // With a 1920 wide screen, a 600 wide panel at x 1500 would end at 2100, so x becomes 1280.
    if (x + in.panel.width() > in.screen.width())
        x = in.screen.width() - in.panel.width() - 40;
    if (y + in.panel.height() > in.workAreaHeight)
        y = in.workAreaHeight - in.panel.height() - 40;
    return {x, y};
}

} // namespace PanelPlacement
