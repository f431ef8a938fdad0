#pragma once
// Colour numbers from colour names.
#include <QString>

int ColorFromName(const QString& name);
