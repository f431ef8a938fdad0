#pragma once
// The program's settings by name. Every value is kept as text, as the settings file stores it;
// the typed readers here decide what a text means as a number or a switch, so that every store
// (the settings grid the program runs with, the map a test hands in) reads alike.
#include <QString>
#include <optional>

#include "core/settings/Setting.h"

// Rows the program keeps beside the declared settings. The grid holds them while the program
// runs, but the table does not declare them, so the grid never writes them to the settings file.
enum class UndeclaredSetting : int {
    LastTipShown = 23,        // [Program] ActTip: read at start-up, kept by the tips window
    CompletionKey = 217,      // the completion command's shortcut, kept beside setting 246
    DocumentDefaultKey = 453, // [Program] DocumentDefaultKey: read and written by the settings life cycle
};

class Settings
{
public:
    virtual ~Settings() = default;

    int integer(Setting s) const;  // -1 when missing or not a whole number
    QString text(Setting s) const; // "" when missing
    bool flag(Setting s) const;    // false when missing; on unless the value is "0"
    void setInteger(Setting s, int value);
    void setText(Setting s, const QString& value);
    void setFlag(Setting s, bool value); // stored as "1" or "0"

    // The table's default: -1 when there is none or it is no whole number; "" when there is none.
    int defaultInteger(Setting s) const;
    QString defaultText(Setting s) const;
    // The value when it is a whole number, else the default when that is one, else 0.
    int integerOrDefault(Setting s) const;

    QString text(UndeclaredSetting s) const;
    void setText(UndeclaredSetting s, const QString& value);

    // The store by number, under the typed accessors; code that walks the rows uses it too.
    virtual std::optional<QString> valueAt(int number) const = 0;
    virtual void setValueAt(int number, const QString& value) = 0;
    virtual std::optional<QString> defaultAt(int number) const = 0;
};

namespace nrv {
// The settings the program runs with; until a store registers (and in tests that register
// none) every setting reads as missing and writes go nowhere.
Settings& settings();
void setSettings(Settings* s); // nullptr restores the empty default
} // namespace nrv
