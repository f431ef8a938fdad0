// The defaults of the file areas' settings that follow the installation.
#include "files/FilesSettingRows.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

QString filesSettingDefault(Setting setting)
{
    switch (setting) {
    case Setting::FileManagerPath:
        return dataFolderDefault();
    case Setting::ProgramLastUpdateTry: {
        // The day the program was built stands for the last look for updates.
        const QFileInfo exe(QCoreApplication::applicationFilePath());
        return exe.lastModified().toString(QStringLiteral("yyyyMMdd"));
    }
    default:
        return {};
    }
}
