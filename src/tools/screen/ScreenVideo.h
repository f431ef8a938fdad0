#pragma once
// The screen video's files and programs: the numbered frame files of the buffer folder and the
// argument lists that make ffmpeg join them into a video, or record the X11 screen directly.
// Programs get an argument list, never a shell line: a path with "&", "%" or quotes stays one
// argument.
#include <QRect>
#include <QString>
#include <QStringList>

namespace screenVideo {

// "000000000000001.jpg" for 1: the number padded to 15 digits.
QString frameName(int number);
// The frame pattern ffmpeg reads: the folder (ending with "/") and "%015d.jpg".
QString framePattern(const QString& folder);
// The first number from 1 up whose frame file does not exist in `folder`.
int nextFreeFrame(const QString& folder);
bool hasFrames(const QString& folder);
// Deletes the "*.jpg" files of `folder` (not of its sub-folders); the number deleted.
int deleteFrames(const QString& folder);

// The command template split into arguments (double quotes group), each argument with its
// placeholders %FFMPEGEXEPATH%, %IMAGEFILESPATH% and %OUTPUTVIDEOPATH% replaced (letter case
// ignored). The first element is the program.
QStringList templateArguments(const QString& commandTemplate, const QString& ffmpeg, const QString& framesPattern, const QString& output);

// ffmpeg's arguments for recording `area` of X display `display` directly (x11grab) for
// `seconds` (0: until stopped), with or without the mouse pointer.
QStringList x11grabArguments(const QString& display, const QRect& area, int seconds, bool drawCursor, const QString& output);

} // namespace screenVideo
