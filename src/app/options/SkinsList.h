#pragma once
// The skins list of the options (combo `lstskins`): the built-in line and the skin files of
// the data folder's "Skins" folder.
#include <QString>
#include <QStringList>

class TfBeker;

namespace SkinsList {
QString builtinLine();                           // "< beépített >"
// Names of "Skins/*.zip" without extension, "App_Skins.zip" left out, sorted.
QStringList skinNames(const QString& skinsFolder);
// The value of setting 151 for a combo line: empty for the built-in line.
QString settingFor(const QString& line);
} // namespace SkinsList

// `btn_opt29Click`: refills the list; `closeWhenMissing` closes the dialog with the request
// flag when the skin pack is missing.
void btn_opt29Click(TfBeker& d, bool closeWhenMissing = true);
void btn_opt30Click(TfBeker& d);
void connectSkinsList(TfBeker& d);
