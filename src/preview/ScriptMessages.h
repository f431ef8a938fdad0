#pragma once
// A page's script messages go to the information bar only when the user asked to see them
// (setting 160, "JavaScript hibák és üzenetek megjelenítése").
#include <QString>

void reportScriptMessage(int level, const QString& message, int line);
