#pragma once
// The user's line-insert operations: one row of nine texts each (name, text, every how many
// lines, before the selection, after it, at line starts, at line ends, shortcut, shown in the
// menu). Names compare case-insensitively. Row 0 is the first operation's, later ones append
// rows, and a deleted operation leaves its row empty, so row numbers (which the "acttxt2<row>"
// actions carry) stay while the program runs. Stored in the settings section "Insert Row"
// (keys N I C B A F L K V per live row).
#include <QObject>
#include <QStringList>
#include <QVector>

#include "textops/lineops/LineOperations.h"

class LineInsertTable : public QObject
{
    Q_OBJECT
public:
    enum Column { Name, Text, EveryLines, Before, After, LineStarts, LineEnds, Shortcut, Shown, ColumnCount };

    explicit LineInsertTable(QObject* parent = nullptr);

    // Rows as the settings keep them; empty rows are skipped.
    void load(const QVector<QStringList>& records);
    QVector<QStringList> records() const;

    enum class Outcome { Ignored, NameMissing, TextMissing, Added, Changed, Deleted, NotFound };
    // Stores or changes an operation from its nine values. Fewer than 4 values are ignored; an
    // empty name is refused; a new operation needs a text unless `starting`. An operation of
    // that name is changed in place.
    Outcome store(const QStringList& values, bool starting = false);
    // Empties the operation's row.
    Outcome remove(const QString& name);

    int rowCount() const { return int(m_rows.size()); }
    int rowOf(const QString& name) const; // -1 when none
    QString cell(int row, int column) const;
    QStringList row(int row) const { return m_rows.value(row); }
    // Names of the live operations in row order.
    QStringList names() const;
    LineOperations::LineInsert insertOf(int row) const;

signals:
    void rowAdded(int row);
    void rowChanged(int row);
    void rowRemoved(int row);

private:
    QVector<QStringList> m_rows;
};
