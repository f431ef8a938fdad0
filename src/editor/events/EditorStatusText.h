#pragma once
// The texts the status change writes: the position panel and the tab caption.
#include <QString>

namespace EditorStatusText {
// "line: column  [lines; size]"; `size` is the recorded file size in bytes, or negative for
// none ("?").
QString position(int line, int column, int lines, qint64 size);
// The tab's caption after a status change: " *" added once while modified, the bare file name
// when not, and "|| name ||" (lower-cased) for a read-only document. An empty caption stays.
QString tabCaption(const QString& current, const QString& fileName, bool modified, bool readOnly);
} // namespace EditorStatusText
