#pragma once
// Text with control, unprintable and non-ASCII characters, shown in a one-line field as escapes:
// "\xHH" (up to U+00FF), "\uHHHH" above, and "\\" for a backslash. Reading back turns them into
// the characters again; a backslash that starts no escape stays as it is.
#include <QString>

QString escapeUnprintable(const QString& text);
QString unescapeUnprintable(const QString& text);
