#pragma once
// The settings grid `sgopt`: one row per numbered setting with six columns (control name with
// its form prefix, value, default, page tag, section, key). Every part reads and writes settings
// by number through the accessors. Workers read from their own threads, so the rows sit behind
// a read-write lock: readers share it, writers take it alone.
#include <QReadWriteLock>
#include <QString>
#include <QVector>
#include <array>
#include <atomic>

#include "core/Services.h"

class IniFile;

class SettingsGrid final : public ISettings
{
public:
    enum Column { ColControl = 0, ColValue = 1, ColDefault = 2, ColPageTag = 3, ColSection = 4, ColKey = 5 };
    using Row = std::array<QString, 6>;

    SettingsGrid();

    // The grid the program runs with (registered by the settings life cycle), or nullptr.
    static SettingsGrid* current();
    static void setCurrent(SettingsGrid* grid);

    // Where OBD reads stored values from; nullptr reads the settings file at the settings path.
    void setSource(const IniFile* ini) { m_source = ini; }
    // The process's closing flag: rows declared after it is set stay empty.
    void setClosingFlag(const std::atomic_bool* flag) { m_closing = flag; }

    void OBD(int index, const QString& def, const QString& pageTag, const QString& control,
             const QString& section, const QString& key);

    int OKI(int index) const override;
    QString OKS(int index) const override;
    bool OKB(int index) const override;
    void OBI(int index, int value) override;
    void OBS(int index, const QString& value) override;
    void OBB(int index, bool value) override;

    int OKDef(int index) const;          // 0 and message m[163] beyond the grid
    QString OKDefStr(int index) const;   // "" and message m[163] beyond the grid
    int OBSzam(int index) const;         // value when an integer, else the default as an integer

    int rowCount() const;
    Row row(int index) const;            // an empty row when out of range
    QString cell(int index, Column column) const;
    void setCell(int index, Column column, const QString& text);
    int declaredCount() const;           // rows with a section and a key

    // Every stored row (section and key set) into `ini`: what the writer's settings step does.
    void writeTo(IniFile& ini) const;

    // The developer grid's hint: rows so far and the next free number.
    QString developerHint() const;

private:
    QString readCell(int index, int column) const;
    void growTo(int index);   // caller holds the write lock

    mutable QReadWriteLock m_lock;
    QVector<Row> m_rows;
    const IniFile* m_source = nullptr;
    const std::atomic_bool* m_closing = nullptr;
};
