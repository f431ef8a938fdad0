#pragma once
// Wildcard masks: "?" one character, "*" any run.
#include <QString>

// "?" one character, "*" any run; case-sensitive. At most 8 stars can be pending at once;
// a ninth gives false and sets `tooManyStars`.
bool matchWildcard(const QString& text, const QString& mask, bool* tooManyStars = nullptr);
