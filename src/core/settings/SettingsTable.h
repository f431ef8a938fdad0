#pragma once
// The numbered settings start-up declares. Each area keeps its own rows in src/<area>/settings.tsv
// (number, name, section, key, default, type, control, page tag); the build turns them into
// Setting.h and a table per area (<area>SettingRows()), and the composition hands every area's
// table to declareSettings. A row whose default is computed at start names no default here: its
// area's function makes it.
#include <QList>
#include <QString>
#include <QStringList>
#include <span>

#include "core/settings/Setting.h"

// What a stored value must read as; one that does not is replaced by the default at start.
enum class SettingType : unsigned char { Text, Flag, Number, Colour, Path, List };

struct SettingRow
{
    Setting setting;
    SettingType type;
    const char16_t* section;
    const char16_t* key;
    const char16_t* def; // nullptr: computed at start-up by the area's function
    const char16_t* control;
    const char16_t* pageTag;
};

// One area's rows, with the function that makes the defaults its table leaves to be computed.
struct AreaSettings
{
    std::span<const SettingRow> rows;
    QString (*computedDefault)(Setting) = nullptr;
};

// A text of the generated tables without a copy: they live as long as the program.
QString settingTableText(const char16_t* text);

// Every row of the given areas, by number.
struct DeclaredSetting
{
    int number;
    SettingType type;
    QString section;
    QString key;
    const char16_t* def; // nullptr: computed
    QString control;
    QString pageTag;
};
QList<DeclaredSetting> settingRows(const QList<AreaSettings>& areas);
// Whether a stored value reads as the type: a flag is "0" or "1", a number a whole number, a
// colour "RRGGBB" or "#RRGGBB"; texts, paths and lists take anything.
bool readsAsType(SettingType type, const QString& value);

// The default of a computed row that is a place in the data folder (`relative` below it).
QString dataFolderDefault(const QString& relative = {});
// The colour of a palette role as the settings store colours ("RRGGBB").
QString paletteColourDefault(int role);
