#pragma once
// Every numbered setting of the program: each area's rows (src/<area>/settings.tsv), and the
// options pages that show them.
#include <QList>
#include <QStringList>

class SettingsGrid;
struct AreaSettings;
struct OptionsPageDeclaration;

QList<const OptionsPageDeclaration*> programOptionsPages();
QList<AreaSettings> programSettingAreas();
// Declares every row; the result names the stored values that gave way to their defaults.
QStringList declareProgramSettings(SettingsGrid& grid);
