/*
 * Makes the same small edit at one column in a copy of every line, so the caller's list stays as
 * it was.
 */
#include "textops/panels/ColumnEdit.h"

QStringList ColumnEdit::insert(const QStringList& lines, int column, const QString& text)
{
    QStringList out = lines;
    for (QString& line : out)
        line.insert(std::clamp(column, 0, int(line.size())), text);
    return out;
}

// With `column` 3, "abcd" loses index 2 and becomes "abd", while "ab" stays.
QStringList ColumnEdit::backspace(const QStringList& lines, int column)
{
    QStringList out = lines;
    for (QString& line : out)
        if (column > 0 && column <= line.size())
            line.remove(column - 1, 1);
    return out;
}

QStringList ColumnEdit::deleteAt(const QStringList& lines, int column)
{
    QStringList out = lines;
    for (QString& line : out)
        if (column >= 0 && column < line.size())
            line.remove(column, 1);
    return out;
}
