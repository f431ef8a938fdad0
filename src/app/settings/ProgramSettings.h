#pragma once
// Every numbered setting of the program: the settings table's own rows and those the areas
// declare with their options pages.
#include <QList>

class SettingsGrid;
struct OptionsPageDeclaration;

QList<const OptionsPageDeclaration*> programOptionsPages();
void declareProgramSettings(SettingsGrid& grid);
