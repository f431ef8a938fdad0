#pragma once
// The table code: the table start tag from the table settings, one line per row with one cell
// tag per grid cell (its attribute text inside the start tag), and the end tag. The settings
// are checked first; a failed check builds nothing.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/messages/Messages.h"
#include "html/table/TableSettings.h"

class TableModel;

struct TableCode
{
    bool ok = false;
    QStringList lines;
    struct Problem
    {
        QString text;
        MessageLevel level;
    };
    QList<Problem> problems; // in the order they are to be shown
    QString text(const QString& lineEnd = QStringLiteral("\r\n")) const { return lines.join(lineEnd); }
};

namespace tableCode {

// `preview` writes a table background image with its full path. `baseFolder` is the active
// document's folder, against which the background image is looked up.
TableCode build(const TableModel& model, const TableSettings& settings, const TableTemplates& templates, bool preview,
                const QString& baseFolder);
// The content of one cell as the table writes it; `breakPending` carries the line-break state
// from cell to cell along a row.
QString cellContent(const QString& text, const QString& filler, const QString& lineBreak, bool& breakPending);
// The page the preview shows while the table editor is active.
QString previewPage(const TableCode& code);

} // namespace tableCode
