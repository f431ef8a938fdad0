#pragma once
// The key of documents scrambled without a key of their own. It is a setting now, holding the
// value the program always used, so installations can change it.
#include <QString>

namespace DocumentKey {
constexpr int kSetting = 453;   // "Program" / "DocumentDefaultKey"
QString defaultKey();           // the setting; the historic value while it is not declared
} // namespace DocumentKey
