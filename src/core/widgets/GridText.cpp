/*
 * Turns a grid's contents into delimited text, either the whole grid or the rows spanned by the
 * selection, with the header texts in front when the header is shown. Both ways use the same
 * delimiter setting and read display text from the model. The whole-grid text leaves out hidden
 * columns and rows of empty cells and ends its rows with a line break, while the selection text
 * takes in hidden columns too and has breaks only between rows.
 */
#include "core/widgets/GridText.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTableWidget>

#include "core/Services.h"

namespace {

QStringList headerTexts(const QTableView* grid)
{
    QStringList out;
    if (!grid->horizontalHeader() || grid->horizontalHeader()->isHidden() || !grid->model())
        return out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out.append(grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    return out;
}

QString cellText(const QAbstractItemModel* m, int row, int column)
{
    return m->data(m->index(row, column), Qt::DisplayRole).toString();
}

} // namespace

QString gridDelimiter()
{
    const QString s = nrv::settings().text(Setting::ProgramTextDelimiterChar);
    // A longer setting is cut to its first character.
    return s.isEmpty() ? QStringLiteral("|") : s.left(1);
}

QString gridToText(const QAbstractItemModel* model, const QList<int>& columnWidths, const QString& delimiter, const QStringList& header)
{
    QString out;
    if (!model)
        return out;
    auto addRow = [&](const std::function<QString(int)>& cell) {
        QString line;
        bool empty = true;
        for (int c = 0; c < model->columnCount(); ++c) {
            // A missing width counts as 1, so an empty list exports every column; 0 or less leaves
            // the column out.
            if (columnWidths.value(c, 1) <= 0)
                continue;
            const QString text = cell(c);
            empty = empty && text.isEmpty();
            line += delimiter + text;
        }
        // Each cell was written with a delimiter in front, so the first one is cut: |a|b becomes
        // a|b.
        line.remove(0, delimiter.size());
        // A row of empty cells is an empty row, however many delimiters it would give.
        if (!empty)
            out += line + QStringLiteral("\r\n");
    };
    if (!header.isEmpty())
        addRow([&](int c) { return header.value(c); });
    for (int r = 0; r < model->rowCount(); ++r)
        addRow([&](int c) { return cellText(model, r, c); });
    return out;
}

QString gridToText(const QTableView* grid)
{
    if (!grid || !grid->model())
        return {};
    QList<int> widths;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        widths.append(grid->isColumnHidden(c) ? 0 : grid->columnWidth(c));
    return gridToText(grid->model(), widths, gridDelimiter(), headerTexts(grid));
}

QString gridSelectionText(const QTableView* grid)
{
    if (!grid || !grid->model() || !grid->selectionModel())
        return {};
    const QAbstractItemModel* m = grid->model();
    const QString delimiter = gridDelimiter();
    int top = -1, bottom = -1;
    // The span runs from the topmost to the bottommost selected row: rows 2 and 5 selected give
    // rows 2 to 5, unselected ones included.
    const auto selected = grid->selectionModel()->selectedIndexes();
    for (const QModelIndex& i : selected) {
        top = top < 0 ? i.row() : qMin(top, i.row());
        bottom = qMax(bottom, i.row());
    }
    if (top < 0 && grid->currentIndex().isValid())
        top = bottom = grid->currentIndex().row();
    QStringList rows;
    auto join = [&](const std::function<QString(int)>& cell) {
        QString line;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (!line.isEmpty())
                line += delimiter;
            line += cell(c);
        }
        rows.append(line);
    };
    const QStringList header = headerTexts(grid);
    if (!header.isEmpty())
        join([&](int c) { return header.value(c); });
    // With neither a selection nor a current cell top is still -1, so no row is added and at most
    // the header comes out.
    for (int r = top; r >= 0 && r <= bottom; ++r)
        join([&](int c) { return cellText(m, r, c); });
    return rows.join(QStringLiteral("\r\n"));
}

void deleteGridRow(QTableWidget* grid, int row)
{
    if (!grid || row < 0 || row >= grid->rowCount())
        return;
    grid->removeRow(row);
}
