#pragma once
// Turning plain script files (".js", ".vb", ".php" ...) into library scripts: one row of
// properties per source file, filled from the defaults the user gives for all of them, the
// checks a row must pass, and the conversion that writes each source's text as the code of a
// new ".cde" file, never over an existing one.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "html/scripts/ScriptLibrary.h"

namespace scriptConverter {

// What every row starts with; an empty value fills nothing.
struct Defaults
{
    bool nameFromFile = true; // the file name up to its first ".", made unique
    bool dateFromFile = true; // the file's last change
    QString version, browsers, source, category;
};
QList<ScriptRecord> rowsFor(const QStringList& sources, const Defaults& defaults);

// The grid's columns, in order.
enum Column { Name, Category, TitleEn, Version, Date, Browsers, Source, DescriptionEn, TitleHu, DescriptionHu, ColumnCount };
QString cell(const ScriptRecord& row, int column);
void setCell(ScriptRecord& row, int column, const QString& text);

// The first fault of the rows: a required cell left empty (name, category, English title,
// column by column), a name that another row above has too, a name that makes no file.
struct Fault
{
    enum Kind { None, Empty, Duplicate, InvalidName } kind = None;
    int row = -1;
    int column = -1;
};
Fault check(const QList<ScriptRecord>& rows);

// A source file's text: a byte-order mark names its encoding; without one it is UTF-8 when it
// reads as such, else the legacy code page. A final empty line is dropped; an unreadable file
// gives no text.
QString sourceText(const QString& path);

struct Outcome
{
    QList<int> remaining;    // the rows not converted, in order
    QStringList failed;      // their target files
    QStringList undeletable; // converted sources that could not be removed
};
// Writes row i as `targetFolder`/name.cde (or beside source i with `besideSource`) with the
// source's text as its code and `type` as its type; converted sources are deleted with
// `deleteSources`. `progress` (may be empty) hears (done, total, the file being written).
Outcome convert(const QStringList& sources, const QList<ScriptRecord>& rows, const QString& type, const QString& targetFolder,
                bool besideSource, bool deleteSources, const std::function<void(int, int, const QString&)>& progress = {});

} // namespace scriptConverter
