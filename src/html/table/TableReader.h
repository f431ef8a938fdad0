#pragma once
// The HTML table around a place in a text, as the table editor loads it: where it stands and,
// row by row, each cell's content and the attribute text of its start tag. A table inside a
// cell belongs to that cell's content; the innermost table around the place is the one read.
#include <QString>
#include <QVector>
#include <optional>

struct ReadTable
{
    struct Cell
    {
        QString text;
        QString attributes;
    };
    QString attributes;  // of the start tag, as written
    qsizetype start = 0; // of "<table"
    qsizetype end = 0;   // after "</table>", or the text's end when the table is not closed
    QVector<QVector<Cell>> rows;
    int columns() const;
};

// nullopt when `position` (0-based) lies in no table.
std::optional<ReadTable> tableAt(const QString& text, qsizetype position);
