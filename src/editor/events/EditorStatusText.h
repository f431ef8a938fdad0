#pragma once
// The texts the status change writes: the position panel and the tab caption.
#include <QString>

#include <functional>

#include "utils/Encoding.h"

namespace EditorStatusText {
// "line: column  [lines; size]"; `size` is the recorded file size in bytes, or negative for
// none ("?").
QString position(int line, int column, int lines, qint64 size);
// The bytes a modified text takes when saved in `encoding`, from its UTF-8 bytes and UTF-16
// units as the editor counts them: the size panel follows typing. The units are asked only by
// an encoding that counts them (the editor indexes a text's lines to count them the first time).
// An 8-bit or UTF-7 text counts one byte a unit, UTF-32 four.
qint64 savedSize(qint64 utf8Bytes, const std::function<qint64()>& utf16Units, Encoding encoding);
// The tab's caption after a status change: " *" added once while modified, the bare file name
// when not, and "|| name ||" (lower-cased) for a read-only document. An empty caption stays.
QString tabCaption(const QString& current, const QString& fileName, bool modified, bool readOnly);
} // namespace EditorStatusText
