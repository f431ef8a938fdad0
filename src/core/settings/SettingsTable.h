#pragma once
// The table of numbered settings that start-up declares: number, section, key, default, control
// and page tag of every row. Some keys and defaults are computed from the running system.
#include <QColor>
#include <QString>

class SettingsGrid;

struct SettingDecl
{
    int number;
    const char16_t* section;
    const char16_t* key; // nullptr: computed (row 137 follows code template 35)
    const char16_t* def; // nullptr: computed at start-up
    const char16_t* control;
    const char16_t* pageTag;
};

struct SettingsTableContext
{
    QString template35; // text of code template 35 in use; empty = the built-in "<!--"
};

const SettingDecl* settingsTable(int* count);
QString computedKey(int number, const SettingsTableContext& ctx);
QString computedDefault(int number);
// The table's default as this platform uses it (line ends, path separators).
QString platformDefault(int number, const QString& tableDefault);
// The default header of scrambled documents (setting 344).
QString scrambledFileHeader();

// Declares every row on the grid, in table order.
void declareSettings(SettingsGrid& grid, const SettingsTableContext& ctx = {});
