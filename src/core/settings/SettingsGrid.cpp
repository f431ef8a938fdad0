#include "core/settings/SettingsGrid.h"

#include "core/ProgramFolders.h"
#include "core/settings/DataFolderPaths.h"
#include "core/settings/SettingsIni.h"
#include "utils/IniFile.h"
#include "utils/IniRoutines.h"
#include "core/TextTables.h"
#include "core/messages/Messages.h"

SettingsGrid::SettingsGrid()
{
    // Row 0 is the grid's header row; two rows exist before the declarations begin.
    m_rows.resize(2);
}

void SettingsGrid::growTo(int index)
{
    if (index >= m_rows.size())
        m_rows.resize(index + 1);
}

void SettingsGrid::declare(int index, const QString& def, const QString& pageTag, const QString& control, const QString& section,
                           const QString& key)
{
    if (index < 0)
        return;
    const bool closing = m_closing && m_closing->load();
    // The stored value is looked up before the lock: the source may be the settings file itself.
    QString value = def;
    if (!closing && !section.isEmpty() && !key.isEmpty())
        value = m_source ? m_source->readString(section, key, def) : readIniString(section, key, def, QString());
    // A place in the data folder is stored relative to it.
    if (DataFolderPaths::inside(def, ProgramFolders::dataDir()))
        value = DataFolderPaths::resolved(value, ProgramFolders::dataDir());
    if (closing)
        return;
    QWriteLocker lock(&m_lock);
    growTo(index);
    Row& r = m_rows[index];
    auto assign = [](QString& cell, const QString& text) {
        if (cell != text)
            cell = text;
    };
    assign(r[ColDefault], def);
    assign(r[ColControl], control);
    assign(r[ColValue], value);
    assign(r[ColPageTag], pageTag);
    assign(r[ColSection], section);
    assign(r[ColKey], key);
}

QString SettingsGrid::readCell(int index, int column) const
{
    QReadLocker lock(&m_lock);
    if (index < 0 || index >= m_rows.size())
        return {};
    return m_rows[index][column];
}

std::optional<QString> SettingsGrid::valueAt(int number) const
{
    QReadLocker lock(&m_lock);
    if (number < 0 || number >= m_rows.size())
        return std::nullopt;
    return m_rows[number][ColValue];
}

void SettingsGrid::setValueAt(int number, const QString& value)
{
    if (number < 0)
        return;
    QWriteLocker lock(&m_lock);
    growTo(number);
    QString& cell = m_rows[number][ColValue];
    if (cell != value)
        cell = value;
}

std::optional<QString> SettingsGrid::defaultAt(int number) const
{
    {
        QReadLocker lock(&m_lock);
        if (number >= 0 && number < m_rows.size())
            return m_rows[number][ColDefault];
    }
    nrv::messages().showBox(nrv::texts().message(163) + QLatin1String(": ") + QString::number(number));
    return std::nullopt;
}

void SettingsGrid::reserveRows(int count)
{
    QWriteLocker lock(&m_lock);
    m_rows.reserve(count);
}

int SettingsGrid::rowCount() const
{
    QReadLocker lock(&m_lock);
    return m_rows.size();
}

SettingsGrid::Row SettingsGrid::row(int index) const
{
    QReadLocker lock(&m_lock);
    if (index < 0 || index >= m_rows.size())
        return {};
    return m_rows[index];
}

QString SettingsGrid::cell(int index, Column column) const
{
    return readCell(index, column);
}

void SettingsGrid::setCell(int index, Column column, const QString& text)
{
    if (index < 0)
        return;
    QWriteLocker lock(&m_lock);
    growTo(index);
    if (m_rows[index][column] != text)
        m_rows[index][column] = text;
}

int SettingsGrid::declaredCount() const
{
    QReadLocker lock(&m_lock);
    int n = 0;
    for (const Row& r : m_rows)
        if (!r[ColSection].isEmpty() && !r[ColKey].isEmpty())
            ++n;
    return n;
}

void SettingsGrid::writeTo(IniFile& ini) const
{
    const QString dataFolder = ProgramFolders::dataDir();
    QReadLocker lock(&m_lock);
    for (const Row& r : m_rows)
        if (!r[ColSection].isEmpty() && !r[ColKey].isEmpty()) {
            const bool dataPlace = DataFolderPaths::inside(r[ColDefault], dataFolder);
            ini.writeString(r[ColSection], r[ColKey], dataPlace ? DataFolderPaths::stored(r[ColValue], dataFolder) : r[ColValue]);
        }
}

void SettingsGrid::copyRowsFrom(const SettingsGrid& other)
{
    if (&other == this)
        return;
    QVector<Row> rows;
    {
        QReadLocker lock(&other.m_lock);
        rows = other.m_rows;
    }
    QWriteLocker lock(&m_lock);
    m_rows = std::move(rows);
}

QString SettingsGrid::developerHint() const
{
    const int n = rowCount();
    return QString::number(n - 1) + QLatin1String(" db bellitas van eddig. Johet a ") + QString::number(n);
}
