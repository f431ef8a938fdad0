#pragma once
// The icon of a Windows program (.exe, .dll) as a PNG image of a given size, through the
// icoutils tools: wrestool takes the program's icon groups out, icotool the image of the size.
// Both run with argument lists, never through a shell; the program is only read.
#include <QByteArray>
#include <QString>

namespace ProgramIcons {
// "64x64" -> 64, 64; false for anything else (sizes 1 to 1024).
bool parseSize(const QString& text, int& width, int& height);
// The PNG bytes of the program's first icon of that size; false with `error` when the tools are
// missing, the file holds no icon, or no icon has that size.
bool extract(const QString& program, int width, int height, QByteArray& png, QString& error);
} // namespace ProgramIcons
