/*
 * Holds custom colours in a local array until toDialog passes them to QColorDialog; from then on
 * reads and writes go straight to the dialog.
 */
#include "core/widgets/DialogColours.h"

#include <QColorDialog>
#include <array>

namespace DialogColours {
namespace {
struct Waiting
{
    std::array<QColor, kCount> colours;
    bool handedOver = false;
};

Waiting& waiting()
{
    static Waiting w;
    return w;
}

bool inRange(int slot)
{
    return slot >= 0 && slot < kCount;
}
} // namespace

QColor colour(int slot)
{
    if (!inRange(slot))
        return {};
    const Waiting& w = waiting();
    if (w.handedOver)
        return QColorDialog::customColor(slot);
    return w.colours[slot].isValid() ? w.colours[slot] : QColor(Qt::white);
}

void setColour(int slot, const QColor& colour)
{
    if (!inRange(slot))
        return;
    Waiting& w = waiting();
    if (w.handedOver)
        QColorDialog::setCustomColor(slot, colour);
    else
        w.colours[slot] = colour;
}

void toDialog()
{
    Waiting& w = waiting();
    // A second hand-over would overwrite colours the user has since changed in the dialog.
    if (w.handedOver)
        return;
    w.handedOver = true;
    // Slots without a valid colour are skipped, so the dialog keeps its own there.
    for (int slot = 0; slot < kCount; ++slot)
        if (w.colours[slot].isValid())
            QColorDialog::setCustomColor(slot, w.colours[slot]);
}

} // namespace DialogColours
