#pragma once
// How much text an editor takes in. Positions in the text are 32-bit in places (the program's
// own and the editor component's), so a text near 2 GiB cannot be addressed and its first
// use crashes. A text read in stays at most half of that range: the other half is left for
// what editing adds. Every route that puts a file's text into an editor asks here first, and
// a file that does not fit is refused before it is read.
#include <QString>
#include <QtGlobal>

namespace EditorTextLimit {
// The most bytes (UTF-8, as the editor holds them) a text read in may have; tests lower it.
extern qint64 mostBytes;

inline bool fits(qint64 bytes)
{
    return bytes >= 0 && bytes <= mostBytes;
}
// Why a text of `bytes` bytes is not taken in, with how big it may be, as a reason the
// program's messages put after a file's name (lower case, like the system's reasons).
QString reason(qint64 bytes);
// Whether the file's size fits; false with the reason. A file whose size cannot be found fits:
// reading it says why it fails.
bool fileFits(const QString& path, QString* reason = nullptr);
} // namespace EditorTextLimit
