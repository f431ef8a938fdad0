/*
 * Keeps the settings as rows indexed by setting number, each with a value and a default, and
 * guards them with a read-write lock. Declaring a row reads its stored value from the settings
 * source; writeTo() later puts the labelled rows back into an INI file. A row's labels come either
 * from the settings table it points to or, once given or edited separately, from a hash of its
 * own. The public methods take the lock, while helpers such as growTo(), label(), ownLabels() and
 * readCell() rely on the caller holding it.
 */
#include "core/settings/SettingsGrid.h"

#include "core/ProgramFolders.h"
#include "core/settings/DataFolderPaths.h"
#include "core/settings/SettingsIni.h"
#include "core/settings/SettingsTable.h"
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
    // The grid only grows here: index 5 on two rows makes six, with rows 2 to 5 empty. Resizing
    // can move the rows, so take references to them after this call.
    if (index >= m_rows.size())
        m_rows.resize(index + 1);
}

namespace {
// Where Labels keeps each label column.
enum LabelSlot { ControlSlot, PageTagSlot, SectionSlot, KeySlot };

// The slot of a label column; -1 for the others.
int labelSlot(int column)
{
    switch (column) {
    case SettingsGrid::ColControl:
        return ControlSlot;
    case SettingsGrid::ColPageTag:
        return PageTagSlot;
    case SettingsGrid::ColSection:
        return SectionSlot;
    case SettingsGrid::ColKey:
        return KeySlot;
    default:
        return -1;
    }
}
} // namespace

void SettingsGrid::declare(int index, const QString& def, const QString& pageTag, const QString& control, const QString& section,
                           const QString& key)
{
    declareRow(index, def, section, key, [&](int at) {
        // label() prefers the table pointer, so it must be cleared for the labels in the hash to
        // count.
        m_rows[at].table = nullptr;
        m_labels.insert(at, Labels{control, pageTag, section, key});
    });
}

void SettingsGrid::declare(const SettingRow& row, const QString& def)
{
    declareRow(int(row.setting), def, settingTableText(row.section), settingTableText(row.key), [&](int at) {
        // The row keeps the address, not a copy, so the table entry must outlive this grid and any
        // grid the rows are copied to.
        m_rows[at].table = &row;
        m_labels.remove(at);
    });
}

// Common part of both declare() forms. setLabels runs under the write lock and after growTo(), so
// it may index the row but must not call a method that locks.
void SettingsGrid::declareRow(int index, const QString& def, const QString& section, const QString& key,
                              const std::function<void(int)>& setLabels)
{
    if (index < 0)
        return;
    // Read once, so that the lookup and the later return agree: while closing, nothing is looked
    // up and the row stays as it was.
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
    Stored& r = m_rows[index];
    auto assign = [](QString& cell, const QString& text) {
        if (cell != text)
            cell = text;
    };
    assign(r.def, def);
    assign(r.value, value);
    setLabels(index);
}

QString SettingsGrid::label(int index, int slot) const
{
    if (const SettingRow* t = m_rows[index].table) {
        // The order must follow LabelSlot, as must the order in which Labels is filled.
        const char16_t* texts[] = {t->control, t->pageTag, t->section, t->key};
        return settingTableText(texts[slot]);
    }
    const auto it = m_labels.constFind(index);
    return it == m_labels.cend() ? QString() : (*it)[slot];
}

// Gives a row labels that can be edited without touching the shared table. Needs the write lock
// and a valid index; the reference holds only until the hash changes again.
SettingsGrid::Labels& SettingsGrid::ownLabels(int index)
{
    Stored& r = m_rows[index];
    if (r.table) {
        // The labels are copied before the pointer is cleared; the other way round, label() would
        // look in the hash and find none.
        m_labels.insert(index,
                        Labels{label(index, ControlSlot), label(index, PageTagSlot), label(index, SectionSlot), label(index, KeySlot)});
        r.table = nullptr;
    }
    return m_labels[index];
}

QString SettingsGrid::readCell(int index, int column) const
{
    if (index < 0 || index >= m_rows.size())
        return {};
    if (column == ColValue)
        return m_rows[index].value;
    if (column == ColDefault)
        return m_rows[index].def;
    const int slot = labelSlot(column);
    return slot < 0 ? QString() : label(index, slot);
}

std::optional<QString> SettingsGrid::valueAt(int number) const
{
    QReadLocker lock(&m_lock);
    if (number < 0 || number >= m_rows.size())
        return std::nullopt;
    // A row that exists but was never set yields an empty text, not nullopt; only a number outside
    // the grid reads as missing.
    return m_rows[number].value;
}

void SettingsGrid::setValueAt(int number, const QString& value)
{
    if (number < 0)
        return;
    QWriteLocker lock(&m_lock);
    growTo(number);
    QString& cell = m_rows[number].value;
    if (cell != value)
        cell = value;
}

std::optional<QString> SettingsGrid::defaultAt(int number) const
{
    {
        // The inner block releases the lock before the box is shown. Were it still held, a write
        // to the grid made while the box is up would wait for it.
        QReadLocker lock(&m_lock);
        if (number >= 0 && number < m_rows.size())
            return m_rows[number].def;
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
    Row row;
    // One lock covers the whole row, so its cells belong to the same moment; cell() would lock
    // again for each.
    for (int column = 0; column < int(row.size()); ++column)
        row[column] = readCell(index, column);
    return row;
}

QString SettingsGrid::cell(int index, Column column) const
{
    QReadLocker lock(&m_lock);
    return readCell(index, column);
}

void SettingsGrid::setCell(int index, Column column, const QString& text)
{
    if (index < 0)
        return;
    QWriteLocker lock(&m_lock);
    growTo(index);
    QString* cell = column == ColValue ? &m_rows[index].value : column == ColDefault ? &m_rows[index].def : nullptr;
    if (const int slot = labelSlot(column); !cell && slot >= 0)
        cell = &ownLabels(index)[slot];
    if (cell && *cell != text)
        *cell = text;
}

int SettingsGrid::declaredCount() const
{
    QReadLocker lock(&m_lock);
    int n = 0;
    // Counts by the rule writeTo() uses, so gaps and rows without a section or key are left out.
    for (int i = 0; i < m_rows.size(); ++i)
        if (!label(i, SectionSlot).isEmpty() && !label(i, KeySlot).isEmpty())
            ++n;
    return n;
}

void SettingsGrid::writeTo(IniFile& ini) const
{
    const QString dataFolder = ProgramFolders::dataDir();
    QReadLocker lock(&m_lock);
    for (int i = 0; i < m_rows.size(); ++i) {
        const QString section = label(i, SectionSlot), key = label(i, KeySlot);
        // Rows created by setValueAt() alone have no labels and are skipped here, so they last
        // only as long as the grid.
        if (section.isEmpty() || key.isEmpty())
            continue;
        const Stored& r = m_rows[i];
        const bool dataPlace = DataFolderPaths::inside(r.def, dataFolder);
        ini.writeString(section, key, dataPlace ? DataFolderPaths::stored(r.value, dataFolder) : r.value);
    }
}

void SettingsGrid::copyRowsFrom(const SettingsGrid& other)
{
    if (&other == this)
        return;
    QVector<Stored> rows;
    QHash<int, Labels> labels;
    {
        // The two locks are taken one after the other, never together, so two grids copying from
        // each other cannot deadlock. Only rows and labels are replaced; the source and the
        // closing flag stay this grid's own.
        QReadLocker lock(&other.m_lock);
        rows = other.m_rows;
        labels = other.m_labels;
    }
    QWriteLocker lock(&m_lock);
    m_rows = std::move(rows);
    m_labels = std::move(labels);
}

QString SettingsGrid::developerHint() const
{
    // Row 0 is counted too, so n is the next free number: with rows 0 to 453, n is 454 and the
    // text shows 453, then 454.
    const int n = rowCount();
    return QString::number(n - 1) + QStringLiteral(" db beállítás van eddig. Jöhet a ") + QString::number(n);
}
