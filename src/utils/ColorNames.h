#pragma once
// Colour numbers from colour names.
#include <QString>

int colorFromName(const QString& name);
