// The defaults of the capture tools' settings: places in the data folder.
#include "tools/ToolsSettingRows.h"

QString toolsSettingDefault(Setting setting)
{
    switch (setting) {
    case Setting::ImageConvertSavePath:
        return dataFolderDefault();
    case Setting::CaptureVideoFfmpegEXE:
        return dataFolderDefault(QStringLiteral("Modules/FFmpeg/ffmpeg.exe"));
    case Setting::CaptureVideoOutputFile:
        return dataFolderDefault(QStringLiteral("Modules/FFmpeg/output.mp4"));
    case Setting::CaptureVideoPufferDir:
        return dataFolderDefault(QStringLiteral("CaptureVideo/"));
    default:
        return {};
    }
}
