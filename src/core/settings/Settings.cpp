/*
 * Turns typed reads and writes of settings into text reads and writes by row number. The accessors
 * cast the enum value to its number, go through the virtual valueAt, setValueAt or defaultAt of
 * the store, and convert the text on the way. The functions at the end hold the one store in use,
 * which starts as an empty one that drops writes.
 */
#include "core/settings/Settings.h"

#include "utils/IniRoutines.h"

namespace {
int number(Setting s)
{
    return static_cast<int>(s);
}

class NoSettings final : public Settings
{
public:
    std::optional<QString> valueAt(int) const override { return std::nullopt; }
    void setValueAt(int, const QString&) override {}
    std::optional<QString> defaultAt(int) const override { return std::nullopt; }
};

NoSettings g_noSettings;
Settings* g_settings = &g_noSettings;
} // namespace

int Settings::integer(Setting s) const
{
    const std::optional<QString> v = valueAt(number(s));
    // A text that is no whole number (edited by hand) reads as missing.
    return v ? toIntOrDefault(*v, -1) : -1;
}

QString Settings::text(Setting s) const
{
    return valueAt(number(s)).value_or(QString());
}

bool Settings::flag(Setting s) const
{
    const std::optional<QString> v = valueAt(number(s));
    // Only the exact text "0" is off: a stored empty text or "00" reads as on.
    return v && *v != QLatin1String("0");
}

void Settings::setInteger(Setting s, int value)
{
    setValueAt(number(s), QString::number(value));
}

void Settings::setText(Setting s, const QString& value)
{
    setValueAt(number(s), value);
}

void Settings::setFlag(Setting s, bool value)
{
    setValueAt(number(s), boolToDigit(value));
}

int Settings::defaultInteger(Setting s) const
{
    const std::optional<QString> d = defaultAt(number(s));
    return d ? toIntOrDefault(*d, -1) : -1;
}

QString Settings::defaultText(Setting s) const
{
    return defaultAt(number(s)).value_or(QString());
}

int Settings::integerOrDefault(Setting s) const
{
    int v = 0;
    // Parsing the text here, not calling integer(), keeps a stored "-1" apart from a missing
    // value: "-1" gives -1, while "x" with default "7" gives 7.
    if (tryParseInteger(text(s), v))
        return v;
    return toIntOrDefault(defaultText(s), 0);
}

QString Settings::text(UndeclaredSetting s) const
{
    return valueAt(static_cast<int>(s)).value_or(QString());
}

void Settings::setText(UndeclaredSetting s, const QString& value)
{
    setValueAt(static_cast<int>(s), value);
}

namespace nrv {
Settings& settings()
{
    return *g_settings;
}
void setSettings(Settings* s)
{
    // Only the pointer is kept, so the store must outlive its registration.
    g_settings = s ? s : &g_noSettings;
}
} // namespace nrv
