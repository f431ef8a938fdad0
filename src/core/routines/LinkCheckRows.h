#pragma once
// What the link checker looks at, one row a line: "language|tag|attribute", or for a function
// form "language|name|opening|closing". The built-in rows stand in "Patterns/linkcontrol.lst"
// of the data folder until the user changes that file.
#include <QString>
#include <QStringList>
#include <optional>

namespace LinkCheckRows {
// The built-in rows, in their order (the table rows stand twice, as they always have).
QStringList builtIn();
// "Patterns/linkcontrol.lst" of the data folder.
QString fileName();
// The rows of a list file, trimmed, without empty lines; nothing when it cannot be read.
std::optional<QStringList> read(const QString& path);

// The rows unticked in the checker's settings panel: a check skips them for the rest of the
// session (the panel ticks every row again when the list file changes).
void setSkipped(const QStringList& rows);
QStringList skipped();
// `rows` without the skipped ones, in their order.
QStringList chosen(const QStringList& rows);
} // namespace LinkCheckRows
