#pragma once
// Data roles of the side panels' trees.
// Overview trees carry their kind ("1", "2" or "3") in the view's "kind" property; each node
// has its text (display role), a prefix and a state (1 warning, 2 error).
// Link-check tree nodes hold the compared address, the full address and a not-found flag.
#include <Qt>

namespace TreeRoles {
constexpr int OverviewPrefix = Qt::UserRole + 1;
constexpr int OverviewState = Qt::UserRole + 2;
constexpr int LinkAddress = Qt::UserRole + 10;
constexpr int LinkFullAddress = Qt::UserRole + 11;
constexpr int LinkNotFound = Qt::UserRole + 12;
} // namespace TreeRoles
