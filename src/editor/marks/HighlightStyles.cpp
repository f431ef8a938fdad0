/*
 * Keeps the styles as rows of five strings, where a row with an empty name counts as blank and is
 * skipped by lookups and listings. Rows are appended but not taken out, so a row number stays
 * valid after a removal. Loading, renaming and resetting go through store(), which keeps names
 * unique and emits the signals that the menu and the settings copy follow.
 */
#include "editor/marks/HighlightStyles.h"

HighlightStyles::HighlightStyles(QObject* parent) : QObject(parent)
{
    // The grid had one row from its creation, which stays empty.
    m_rows.append(QStringList(ColumnCount, QString()));
}

void HighlightStyles::load(const QVector<QStringList>& records, quint32 themeForeground)
{
    // A copy: whoever keeps the records may follow the changes made here.
    const QVector<QStringList> stored = records;
    bool any = false;
    for (const QStringList& r : stored) {
        if (r.value(0).isEmpty())
            continue;
        // Short records are padded because store() refuses fewer than five values.
        QStringList values = r;
        while (values.size() < ColumnCount)
            values.append(QString());
        // store() stands first so that it still runs once a style has been accepted.
        any = store(values) || any;
    }
    if (!any)
        reset(themeForeground);
}

QVector<QStringList> HighlightStyles::records() const
{
    QVector<QStringList> out;
    for (const QStringList& r : m_rows)
        if (!r.at(Name).isEmpty())
            out.append(r);
    return out;
}

QStringList HighlightStyles::names() const
{
    QStringList out;
    for (const QStringList& r : m_rows)
        if (!r.at(Name).isEmpty())
            out.append(r.at(Name));
    return out;
}

int HighlightStyles::find(const QString& name) const
{
    // Without this test an empty name would match a blank row.
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).at(Name).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int HighlightStyles::activate(const QString& name)
{
    const int row = find(name);
    if (row >= 0) {
        // Clearing the mark in all rows first leaves one active style at most.
        for (QStringList& r : m_rows)
            r[Active].clear();
        m_rows[row][Active] = QStringLiteral("1");
        emit changed();
    }
    return row;
}

QString HighlightStyles::value(const QString& name, Column column) const
{
    const int row = find(name);
    if (row < 0 || column < 0 || column >= ColumnCount)
        return QString();
    const QString v = m_rows.at(row).at(column);
    if (column == FontStyle && v.size() != 4)
        return QStringLiteral("0000");
    return v;
}

int HighlightStyles::fontStyle(const QString& name) const
{
    // value() gives an empty string for an unknown style, and reading four flags from it would run
    // out of range.
    if (find(name) < 0)
        return 0;
    const QString flags = value(name, FontStyle);
    int bits = 0;
    // The first character is the lowest bit: "1010" gives 1 + 4 = 5, bold and underlined.
    for (int i = 0; i < 4; ++i)
        if (flags.at(i) == QLatin1Char('1'))
            bits |= 1 << i;
    return bits;
}

QString HighlightStyles::activeName() const
{
    // The name is tested too, because remove() leaves the active mark in the blanked row.
    for (const QStringList& r : m_rows)
        if (r.at(Active) == QLatin1String("1") && !r.at(Name).isEmpty())
            return r.at(Name);
    return noActiveName();
}

bool HighlightStyles::setValue(const QString& name, Column column, const QString& value)
{
    const int row = find(name);
    if (row < 0 || column < 0 || column >= ColumnCount)
        return false;
    // A rename goes through store() for its uniqueness check and its signal.
    if (column == Name) {
        QStringList values = m_rows.at(row);
        return store(values, value);
    }
    if (column == Active && value == QLatin1String("1"))
        activate(name);
    else
        m_rows[row][column] = value;
    emit changed();
    return true;
}

bool HighlightStyles::store(const QStringList& values, const QString& newName)
{
    if (values.size() < ColumnCount || values.at(Name).trimmed().isEmpty())
        return false;
    const QString name = values.at(Name);
    int row = find(name);
    if (!newName.isEmpty()) {
        // Names stay unique: a rename onto another style's name is refused.
        const int holder = find(newName);
        // The style itself may hold the new name, which allows a change of case alone.
        if (row < 0 || (holder >= 0 && holder != row))
            return false;
    }
    const bool added = row < 0;
    if (added) {
        m_rows.append(QStringList(ColumnCount, QString()));
        row = int(m_rows.size()) - 1;
    }
    for (int c = 0; c < ColumnCount; ++c)
        m_rows[row][c] = values.at(c);
    // Follows the copy above, which has just written the old name into the row.
    if (!newName.isEmpty())
        m_rows[row][Name] = newName;
    // Runs after the name is final, since activate() looks the row up by name.
    if (values.at(Active) == QLatin1String("1"))
        activate(m_rows.at(row).at(Name));
    if (added)
        emit styleAdded(m_rows.at(row).at(Name));
    else if (!newName.isEmpty() && newName != name)
        emit styleRenamed(name, newName);
    emit changed();
    return true;
}

bool HighlightStyles::remove(const QString& name)
{
    const int row = find(name);
    if (row < 0)
        return false;
    // Kept before clearing, in its stored spelling, because the menu compares captions exactly.
    const QString written = m_rows.at(row).at(Name);
    m_rows[row][Name].clear();
    emit styleRemoved(written);
    emit changed();
    return true;
}

void HighlightStyles::reset(quint32 themeForeground)
{
    // names() returns a separate list, so removing while looping is fine, and each removal tells
    // the menu to drop its item.
    for (const QString& name : names())
        remove(name);
    // Wipes the cells that remove() leaves behind.
    for (QStringList& r : m_rows)
        r.fill(QString());
    // Colours are decimal with red in the low byte: 32768 is 128 * 256, a green, and 16711680 is
    // 255 * 65536, a blue.
    store({QStringLiteral("SilverGreen"), QStringLiteral("1"), QStringLiteral("12632256"), QStringLiteral("32768"), QString()});
    store({QStringLiteral("BlueWhite"), QString(), QStringLiteral("16711680"), QStringLiteral("16777215"), QString()});
    store({QStringLiteral("YellowBlack"), QString(), QStringLiteral("65535"), QString::number(themeForeground), QString()});
}
