/*
 * Keeps the user's line inserts as rows of text cells and announces changes by signals that carry
 * the row number. Names are the key for storing and removing, while row numbers stay fixed because
 * removal blanks a row instead of taking it out. Blank rows are recognised by their empty name and
 * left out of the lists handed on.
 */
#include "textops/lineops/LineInsertTable.h"

LineInsertTable::LineInsertTable(QObject* parent) : QObject(parent), m_rows(1, QStringList(ColumnCount))
{}

void LineInsertTable::load(const QVector<QStringList>& records)
{
    for (const QStringList& r : records)
        store(r, true);
}

QVector<QStringList> LineInsertTable::records() const
{
    QVector<QStringList> out;
    for (const QStringList& r : m_rows)
        if (!r.value(Name).isEmpty())
            out.append(r);
    return out;
}

LineInsertTable::Outcome LineInsertTable::store(const QStringList& values, bool starting)
{
    if (values.size() < 4)
        return Outcome::Ignored;
    const QString name = values.value(Name);
    if (name.isEmpty())
        return starting ? Outcome::Ignored : Outcome::NameMissing;
    QStringList cells(ColumnCount);
    for (int c = 0; c < ColumnCount && c < values.size(); ++c)
        cells[c] = values[c];
    int at = rowOf(name);
    // An existing name is matched before the text test, so a change may leave the text empty while
    // a new operation may not.
    if (at >= 0) {
        m_rows[at] = cells;
        emit rowChanged(at);
        return Outcome::Changed;
    }
    if (cells[Text].isEmpty() && !starting)
        return Outcome::TextMissing;
    // The sole blank row is filled first, so the first operation gets row 0. With more rows,
    // blanks are not reused: after row 0 of two is removed, the next operation becomes row 2.
    if (m_rows.size() == 1 && m_rows[0].value(Name).isEmpty()) {
        at = 0;
        m_rows[0] = cells;
    } else {
        m_rows.append(cells);
        at = int(m_rows.size()) - 1;
    }
    emit rowAdded(at);
    return Outcome::Added;
}

LineInsertTable::Outcome LineInsertTable::remove(const QString& name)
{
    const int at = rowOf(name);
    if (at < 0)
        return Outcome::NotFound;
    m_rows[at] = QStringList(ColumnCount);
    emit rowRemoved(at);
    return Outcome::Deleted;
}

int LineInsertTable::rowOf(const QString& name) const
{
    // Without this an empty name would match a blanked row.
    if (name.isEmpty())
        return -1;
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].value(Name).compare(name, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

QString LineInsertTable::cell(int row, int column) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].value(column) : QString();
}

QStringList LineInsertTable::names() const
{
    QStringList out;
    for (const QStringList& r : m_rows)
        if (!r.value(Name).isEmpty())
            out << r.value(Name);
    return out;
}

LineOperations::LineInsert LineInsertTable::insertOf(int row) const
{
    const auto on = [&](int c) { return cell(row, c) == QLatin1String("1"); };
    return {cell(row, EveryLines), on(Before), on(After), on(LineStarts), on(LineEnds)};
}
