/*
 * Writes the settings file from the current grid and the tester list, and selects between the
 * registered options host and the static fallback.
 */
#include "app/options/LeastOptionsHost.h"

#include "core/settings/SettingsGrid.h"
#include "core/settings/SettingsIni.h"
#include "utils/IniFile.h"

namespace {
LeastOptionsHost g_least;
IOptionsHost* g_host = nullptr;
} // namespace

// Returns the failures, so an empty list means nothing went wrong; a part other than 0 or 1 writes
// nothing and also returns empty.
QStringList LeastOptionsHost::saveSettingsFile(int part)
{
    if (part != 0 && part != 1)
        return {};
    SettingsGrid* grid = SettingsGrid::current();
    if (!grid)
        return {QStringLiteral("config.ini")};
    // Loading the existing file first lets entries that neither the grid nor the tester list sets
    // survive the save.
    IniFile ini;
    ini.load(settingsPath());
    grid->writeTo(ini);
    ini.writePrefixedList(QStringLiteral("Testers"), QStringLiteral("F"), testers);
    QString error;
    if (!ini.save(&error))
        return {settingsPath() + QStringLiteral(": ") + error};
    return {};
}

QStringList LeastOptionsHost::builtinHighlighters() const
{
    return {QStringLiteral("HTML"), QStringLiteral("PHP"), QStringLiteral("CSS"), QStringLiteral("JavaScript"),
            QStringLiteral("XML"), QStringLiteral("VBScript"), QStringLiteral("Java"), QStringLiteral("INI"),
            QStringLiteral("Szöveg")};
}

// Keeps a code that is a whole number and clears the rest: "12" stays, "abc" becomes empty.
void LeastOptionsHost::forgetHighlighterFiles()
{
    bool digit = false;
    code.toInt(&digit);
    if (!digit)
        code.clear();
}

namespace nrv {
IOptionsHost& optionsHost()
{
    return g_host ? *g_host : g_least;
}

void setOptionsHost(IOptionsHost* host)
{
    g_host = host;
}
} // namespace nrv
