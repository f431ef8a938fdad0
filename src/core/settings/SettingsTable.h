#pragma once
// The table of numbered settings that start-up declares: number, section, key, default, control
// and page tag of every row. The rows an area's options page shows are declared with that page
// (OptionsPageDeclaration) and join the table here. Some keys and defaults are computed from the
// running system.
#include <QColor>
#include <QList>
#include <QString>

class SettingsGrid;
struct OptionsPageDeclaration;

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

// Every row: the table's own and those of the given pages, by number.
struct DeclaredSetting
{
    int number;
    QString section;
    QString key;         // null: computed
    const char16_t* def; // nullptr: computed
    QString control;
    QString pageTag;
};
QList<DeclaredSetting> settingRows(const QList<const OptionsPageDeclaration*>& pages = {});
QString computedKey(int number, const SettingsTableContext& ctx);
QString computedDefault(int number);
// The table's default as this platform uses it (line ends, path separators).
QString platformDefault(int number, const QString& tableDefault);
// The default header of scrambled documents (setting 344).
QString scrambledFileHeader();

// Declares every row on the grid: the table's own and those of the given pages.
void declareSettings(SettingsGrid& grid, const QList<const OptionsPageDeclaration*>& pages = {}, const SettingsTableContext& ctx = {});
