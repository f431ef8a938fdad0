/*
 * Names and manages the numbered frame files of a recording and builds argument lists for ffmpeg.
 * frameName and framePattern have to agree on fifteen digits and ".jpg", since ffmpeg finds the
 * frames by the pattern. The functions keep no state; the folder is joined directly to the file
 * name, so it must end with a separator.
 */
#include "tools/screen/ScreenVideo.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace screenVideo {

QString frameName(int number)
{
    return QStringLiteral("%1.jpg").arg(number, 15, 10, QLatin1Char('0'));
}

QString framePattern(const QString& folder)
{
    return folder + QStringLiteral("%015d.jpg");
}

int nextFreeFrame(const QString& folder)
{
    int n = 1;
    // Stops at the first gap: with frames 1, 2 and 4 present the result is 3.
    while (QFileInfo::exists(folder + frameName(n)))
        ++n;
    return n;
}

bool hasFrames(const QString& folder)
{
    // Only frame 1 is checked, so a folder whose numbering starts later counts as having no
    // frames.
    return QFileInfo::exists(folder + frameName(1));
}

int deleteFrames(const QString& folder)
{
    QDir dir(folder);
    int count = 0;
    // A file that cannot be removed is skipped and not counted.
    for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files))
        count += dir.remove(name) ? 1 : 0;
    return count;
}

QStringList templateArguments(const QString& commandTemplate, const QString& ffmpeg, const QString& framesPattern, const QString& output)
{
    // Splitting comes before the replacement, so a path with spaces put in for a placeholder
    // remains one argument.
    QStringList args = QProcess::splitCommand(commandTemplate);
    for (QString& arg : args) {
        arg.replace(QStringLiteral("%OUTPUTVIDEOPATH%"), output, Qt::CaseInsensitive);
        arg.replace(QStringLiteral("%FFMPEGEXEPATH%"), ffmpeg, Qt::CaseInsensitive);
        arg.replace(QStringLiteral("%IMAGEFILESPATH%"), framesPattern, Qt::CaseInsensitive);
    }
    return args;
}

QStringList x11grabArguments(const QString& display, const QRect& area, int seconds, bool drawCursor, const QString& output)
{
    // Even sizes: the usual encoders refuse odd ones in yuv420p.
    const int w = area.width() & ~1;
    // Clearing the lowest bit rounds down: 1367 becomes 1366, and 768 stays 768.
    const int h = area.height() & ~1;
    // Options before "-i" describe the input, those after it the output, so their order matters.
    // Display ":0" with an area at 10,20 gives the input ":0+10,20".
    QStringList args{QStringLiteral("-y"),
                     QStringLiteral("-f"),
                     QStringLiteral("x11grab"),
                     QStringLiteral("-draw_mouse"),
                     drawCursor ? QStringLiteral("1") : QStringLiteral("0"),
                     QStringLiteral("-framerate"),
                     QStringLiteral("25"),
                     QStringLiteral("-video_size"),
                     QStringLiteral("%1x%2").arg(w).arg(h),
                     QStringLiteral("-i"),
                     QStringLiteral("%1+%2,%3").arg(display).arg(area.x()).arg(area.y())};
    if (seconds > 0)
        args << QStringLiteral("-t") << QString::number(seconds);
    args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << output;
    return args;
}

} // namespace screenVideo
