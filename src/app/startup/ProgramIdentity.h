#pragma once
// The program as the desktop knows it: the id of its desktop entry ("norvane"), by which docks
// and task bars match its windows to the entry, and the icon every window carries (the X
// property _NET_WM_ICON), the shipped picture of the entry.
#include <QIcon>

namespace programIdentity {
// Once the application object exists, before the first window is made.
void apply();
// The shipped icon.
QIcon icon();
} // namespace programIdentity
