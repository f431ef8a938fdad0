#pragma once
// Column editing: the same change typed into every line at one column. A line shorter than
// the column takes an insertion at its end; deletions past a line's end change nothing there.
#include <QString>
#include <QStringList>

namespace ColumnEdit {
// `text` goes in at 0-based `column` of every line.
QStringList insert(const QStringList& lines, int column, const QString& text);
// Backspace: the character before `column`; Delete: the one at it.
QStringList backspace(const QStringList& lines, int column);
QStringList deleteAt(const QStringList& lines, int column);
} // namespace ColumnEdit
