#include "core/settings/SettingsGrid.h"

#include "core/settings/SettingsIni.h"
#include "utils/IniFile.h"
#include "utils/IniRoutines.h"
#include "core/TextTables.h"

namespace {
std::atomic<SettingsGrid*> g_current{nullptr};
}

SettingsGrid::SettingsGrid()
{
    // Row 0 is the grid's header row; two rows exist before the declarations begin.
    m_rows.resize(2);
}

SettingsGrid* SettingsGrid::current()
{
    return g_current.load();
}

void SettingsGrid::setCurrent(SettingsGrid* grid)
{
    g_current.store(grid);
}

void SettingsGrid::growTo(int index)
{
    if (index >= m_rows.size())
        m_rows.resize(index + 1);
}

void SettingsGrid::OBD(int index, const QString& def, const QString& pageTag, const QString& control,
                       const QString& section, const QString& key)
{
    if (index < 0)
        return;
    const bool closing = m_closing && m_closing->load();
    // The stored value is looked up before the lock: the source may be the settings file itself.
    QString value = def;
    if (!closing && !section.isEmpty() && !key.isEmpty())
        value = m_source ? m_source->readString(section, key, def) : IniKiS(section, key, def, QString());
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

namespace {
// Index above 1000 asks for the default of index - 1000.
std::pair<int, int> resolve(int index)
{
    return index > 1000 ? std::pair{index - 1000, int(SettingsGrid::ColDefault)}
                        : std::pair{index, int(SettingsGrid::ColValue)};
}
} // namespace

int SettingsGrid::OKI(int index) const
{
    const auto [row, col] = resolve(index);
    QReadLocker lock(&m_lock);
    if (row < 0 || row >= m_rows.size())
        return -1;
    // A text that is no integer (edited by hand) reads as -1, the "missing" value.
    return StrToIntDefault(m_rows[row][col], -1);
}

QString SettingsGrid::OKS(int index) const
{
    const auto [row, col] = resolve(index);
    return readCell(row, col);
}

bool SettingsGrid::OKB(int index) const
{
    const auto [row, col] = resolve(index);
    QReadLocker lock(&m_lock);
    if (row < 0 || row >= m_rows.size())
        return false;
    return m_rows[row][col] != QLatin1String("0");
}

void SettingsGrid::OBS(int index, const QString& value)
{
    if (index < 0)
        return;
    QWriteLocker lock(&m_lock);
    growTo(index);
    QString& cell = m_rows[index][ColValue];
    if (cell != value)
        cell = value;
}

void SettingsGrid::OBI(int index, int value)
{
    OBS(index, QString::number(value));
}

void SettingsGrid::OBB(int index, bool value)
{
    OBS(index, BoolToDigit(value));
}

int SettingsGrid::OKDef(int index) const
{
    if (index >= rowCount()) {
        nrv::messages().ShowM(LangMes(163) + QLatin1String(": ") + QString::number(index), QStringLiteral("info"));
        return 0;
    }
    return StrToIntDefault(readCell(index, ColDefault), 0);
}

QString SettingsGrid::OKDefStr(int index) const
{
    if (index >= rowCount()) {
        nrv::messages().ShowM(LangMes(163) + QLatin1String(": ") + QString::number(index), QStringLiteral("info"));
        return {};
    }
    return readCell(index, ColDefault);
}

int SettingsGrid::OBSzam(int index) const
{
    QReadLocker lock(&m_lock);
    if (index < 0 || index >= m_rows.size())
        return 0;
    int v = 0;
    if (TryStrToInteger(m_rows[index][ColValue], v))
        return v;
    return StrToIntDefault(m_rows[index][ColDefault], 0);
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
    QReadLocker lock(&m_lock);
    for (const Row& r : m_rows)
        if (!r[ColSection].isEmpty() && !r[ColKey].isEmpty())
            ini.writeString(r[ColSection], r[ColKey], r[ColValue]);
}

QString SettingsGrid::developerHint() const
{
    const int n = rowCount();
    return QString::number(n - 1) + QLatin1String(" db bellitas van eddig. Johet a ") + QString::number(n);
}
