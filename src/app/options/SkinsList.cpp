/*
 * Turns the zip files of a folder into lines for the skins combo and a chosen line back into its
 * setting.
 */
#include "app/options/SkinsList.h"

#include <QDir>
#include <QFileInfo>

#include "core/TextTables.h"

namespace SkinsList {
QString builtinLine()
{
    return QStringLiteral("< ") + nrv::texts().word(93) + QStringLiteral(" >");
}

QStringList skinNames(const QString& folder)
{
    QStringList out;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
    for (const QFileInfo& fi : files)
        if (fi.fileName() != QLatin1String("App_Skins.zip"))
            out << fi.completeBaseName();
    return out;
}

QString settingFor(const QString& line)
{
    return line == builtinLine() ? QString() : line;
}
} // namespace SkinsList
