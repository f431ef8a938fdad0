#pragma once
// What the link checker looks at: rows "language|tag|attribute" (a function form adds its
// opening and closing marks), kept in "Patterns/linkcontrol.lst" of the data folder and written
// there from the built-in rows when the file is missing.
#include <QString>
#include <QStringList>

namespace LinkCheckPatterns {
// The built-in rows, in their order.
QStringList builtinRows();
// "Patterns/linkcontrol.lst" of the data folder.
QString fileName();
// The rows of `path`: one a line, empty lines skipped; the built-in rows when it cannot be read.
QStringList load(const QString& path);
// Writes the built-in rows to `path` unless it exists. False (with `error`) when that failed.
bool ensureFile(const QString& path, QString* error = nullptr);
// A row as the list shows it ("html > a > href") and back.
QString displayText(const QString& row);
QString rowOf(const QString& displayText);
} // namespace LinkCheckPatterns
