#pragma once
// The colour dialog's own colours (its 16 custom colours). The workspace gives them at every
// start, but the dialog's code is needed only when a colour dialog opens: until then they wait
// here, and toDialog() hands them over just before the first dialog.
#include <QColor>

namespace DialogColours {

constexpr int kCount = 16;

// The colour of a slot: the dialog's once it has them, else the one waiting (white, as the
// dialog starts, when none).
QColor colour(int slot);
void setColour(int slot, const QColor& colour);
// Before a colour dialog opens.
void toDialog();

} // namespace DialogColours
