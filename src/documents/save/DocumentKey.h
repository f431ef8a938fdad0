#pragma once
// The key of documents scrambled without a key of their own. It is a setting now, holding the
// value the program always used, so installations can change it.
#include <QString>

namespace DocumentKey {
// A row beyond the settings table, read and written by the settings life cycle.
constexpr int kSetting = 453;   // "Program" / "DocumentDefaultKey"
QString defaultKey();           // the setting; the historic value when it is empty
} // namespace DocumentKey
