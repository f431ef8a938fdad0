// The image editor of the desktop, when one is installed.
#include "preview/PreviewSettingRows.h"

#include <QStandardPaths>

QString previewSettingDefault(Setting setting)
{
    if (setting != Setting::ProgramPicEditor)
        return {};
    for (const char* prog : {"gimp", "pinta", "kolourpaint"}) {
        const QString p = QStandardPaths::findExecutable(QLatin1String(prog));
        if (!p.isEmpty())
            return p;
    }
    return {};
}
