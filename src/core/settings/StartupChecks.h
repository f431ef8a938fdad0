#pragma once
// Checks of single settings right after they are declared (a value the program cannot use is
// replaced in the grid, so the next save stores the correction) and the record sections that
// start-up reads.
#include <QString>

#include "core/settings/StoredRecords.h"

class IniFile;
class SettingsGrid;

struct StartupEnvironment
{
    int mainWindowWidth = 0; // 0: not known, upper bounds are not checked
    int mainWindowHeight = 0;
    QString languageCode = QStringLiteral("hu");
};

namespace StartupChecks {
// Runs the checks of every declared row; `ini` is the settings file as read at start.
void apply(SettingsGrid& grid, const IniFile& ini, const StartupEnvironment& env);
// The lists, records and layout values of the settings file, with their built-in fall-backs.
StoredRecords readStoredRecords(const IniFile& ini, const StartupEnvironment& env);
// The five built-in content-divider rules ("caption;n1;n2;colour;divider").
QStringList builtinContentFormats(const QString& languageCode);
// The one built-in text-change record.
QStringList builtinTextChangeRecord();
} // namespace StartupChecks
