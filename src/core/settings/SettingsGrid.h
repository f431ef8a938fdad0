#pragma once
// The settings grid `sgopt`: the store of the settings the program runs with, one row per
// numbered setting with six columns (control name with its form prefix, value, default, page
// tag, section, key). Every part reads and writes settings by name through the typed accessors
// of Settings; the options transfer walks the rows by number. Workers read from their own
// threads, so the rows sit behind a read-write lock: readers share it, writers take it alone.
#include <QHash>
#include <QReadWriteLock>
#include <QString>
#include <QVector>
#include <array>
#include <atomic>
#include <functional>

#include "core/settings/Settings.h"

class IniFile;
struct AreaSettings;
struct SettingRow;

class SettingsGrid final : public Settings
{
public:
    enum Column { ColControl = 0, ColValue = 1, ColDefault = 2, ColPageTag = 3, ColSection = 4, ColKey = 5 };
    using Row = std::array<QString, 6>;

    SettingsGrid();

    // Where declare() reads stored values from; nullptr reads the settings file at the settings path.
    void setSource(const IniFile* ini) { m_source = ini; }
    // The process's closing flag: rows declared after it is set stay empty.
    void setClosingFlag(const std::atomic_bool* flag) { m_closing = flag; }

    // Declares row `number` with its default, page tag, control, section and key; its value is
    // the stored one, or the default when nothing is stored.
    void declare(int number, const QString& def, const QString& pageTag, const QString& control, const QString& section,
                 const QString& key);
    // The same for a row of the settings table, whose texts the grid reads there: the row lives
    // as long as the grid (the generated tables live as long as the program).
    void declare(const SettingRow& row, const QString& def);

    // The value of a row (nullopt beyond the grid); writing grows the grid as needed.
    std::optional<QString> valueAt(int number) const override;
    void setValueAt(int number, const QString& value) override;
    // The default of a row; beyond the grid nullopt, and message m[163] says which number.
    std::optional<QString> defaultAt(int number) const override;

    int rowCount() const;
    // Room for rows up to `count` at once: declared one by one, the grid would grow by doubling.
    void reserveRows(int count);
    Row row(int index) const; // an empty row when out of range
    QString cell(int index, Column column) const;
    void setCell(int index, Column column, const QString& text);
    int declaredCount() const; // rows with a section and a key

    // Every stored row (section and key set) into `ini`: what the writer's settings step does.
    void writeTo(IniFile& ini) const;

    // Every row of `other`, as it is now: a snapshot for a worker that writes the settings.
    void copyRowsFrom(const SettingsGrid& other);

    // The developer grid's hint: rows so far and the next free number.
    QString developerHint() const;

private:
    // A row as kept: the control, page tag, section and key of a row from the settings table
    // stay in the table (four texts each of nearly five hundred rows); others' are kept aside.
    struct Stored
    {
        QString value;
        QString def;
        const SettingRow* table = nullptr;
    };
    using Labels = std::array<QString, 4>; // control, page tag, section, key

    void declareRow(int index, const QString& def, const QString& section, const QString& key, const std::function<void(int)>& setLabels);
    // The callers hold the lock.
    QString readCell(int index, int column) const;
    QString label(int index, int slot) const;
    Labels& ownLabels(int index);
    void growTo(int index);

    mutable QReadWriteLock m_lock;
    QVector<Stored> m_rows;
    QHash<int, Labels> m_labels;
    const IniFile* m_source = nullptr;
    const std::atomic_bool* m_closing = nullptr;
};

// Declares every row of the given areas on the grid. A stored value that does not read as its
// row's type gives way to the default; the result names each such value ("[Section] Key=value").
QStringList declareSettings(SettingsGrid& grid, const QList<AreaSettings>& areas);
