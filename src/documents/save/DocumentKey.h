#pragma once
// The key of documents scrambled without a key of their own. It is a setting now, holding the
// value the program always used, so installations can change it.
#include <QString>

namespace DocumentKey {
// The setting UndeclaredSetting::DocumentDefaultKey; the historic value when it is empty.
QString defaultKey();
} // namespace DocumentKey
