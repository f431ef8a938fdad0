#pragma once
// The skins list of the options (combo `lstskins`): the built-in line and the skin files of
// the data folder's "Skins" folder.
#include <QString>
#include <QStringList>

namespace SkinsList {
QString builtinLine(); // "< beépített >"
// Names of "Skins/*.zip" without extension, "App_Skins.zip" left out, sorted.
QStringList skinNames(const QString& skinsFolder);
// The value of setting 151 for a combo line: empty for the built-in line.
QString settingFor(const QString& line);
} // namespace SkinsList
