/*
 * Builds plain text from a view's model and hands it out through a signal. The event filter
 * catches right presses on a view's viewport and, with Ctrl held, shows the menu; copy() then runs
 * the chosen scope. viewRowsText() gathers the texts: a table's rows are joined by rowsText(), a
 * list's items on the spot. Whether hidden columns are kept is stored on each view as a dynamic
 * property, so the filter holds no state of its own. An empty text means there is nothing to copy
 * and sends no signal.
 */
#include "core/widgets/RowCopy.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeView>

#include "core/TextTables.h"
#include "core/widgets/GridText.h"

QString rowsText(const QList<QStringList>& rows, const QList<int>& columnWidths, bool skipHidden, const QString& delimiter)
{
    QStringList lines;
    for (const QStringList& row : rows) {
        QString line;
        for (int c = 0; c < row.size(); ++c) {
            // A column beyond the end of the width list counts as shown.
            if (skipHidden && c < columnWidths.size() && columnWidths[c] <= 0)
                continue;
            // With "|" the cells "", "a", "", "b" give "a||b": the leading empty cell leaves no
            // trace, the inner one does.
            if (!line.isEmpty())
                line += delimiter;
            line += row[c];
        }
        lines << line;
    }
    const QString text = lines.join(QLatin1Char('\n'));
    // Blanks and line breaks alone count as no text, as when every cell is empty; any other text
    // is returned untrimmed.
    return text.trimmed().isEmpty() ? QString() : text;
}

namespace {

// True on a view that keeps its hidden columns. An unset property reads as false, so leaving them
// out is the default.
const char* const SkipProperty = "norvaneCopyKeepsHidden";

QStringList rowCells(const QAbstractItemModel* model, int row, const QModelIndex& root)
{
    QStringList cells;
    // Hidden columns are taken too, so that cell positions keep matching the width list.
    for (int c = 0; c < model->columnCount(root); ++c)
        cells << model->index(row, c, root).data(Qt::DisplayRole).toString();
    return cells;
}

} // namespace

QString viewRowsText(const QAbstractItemView* view, RowCopyScope scope, const QString& delimiter)
{
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model)
        return {};
    const QModelIndex root = view->rootIndex();
    const auto* table = qobject_cast<const QTableView*>(view);
    if (!table) {
        // A list: its items, one per line; the current row is the selected item only.
        const auto* list = qobject_cast<const QListView*>(view);
        QStringList lines;
        if (scope == RowCopyScope::CurrentRow) {
            const QModelIndex current = view->currentIndex();
            // The current index can remain after its item is deselected, so the selection is
            // tested as well.
            if (!current.isValid() || !view->selectionModel() || !view->selectionModel()->isSelected(current))
                return {};
            lines << current.data(Qt::DisplayRole).toString();
        } else {
            // A list view shows one column of its model, which need not be the first.
            for (int r = 0; r < model->rowCount(root); ++r)
                lines << model->index(r, list ? list->modelColumn() : 0, root).data(Qt::DisplayRole).toString();
        }
        const QString text = lines.join(QLatin1Char('\n'));
        return text.isEmpty() ? QString() : text;
    }
    QList<int> widths;
    // A hidden column is entered as 0, the width that rowsText() leaves out.
    for (int c = 0; c < model->columnCount(root); ++c)
        widths << (table->isColumnHidden(c) ? 0 : table->columnWidth(c));
    const bool skip = !view->property(SkipProperty).toBool();
    QList<QStringList> rows;
    if (scope == RowCopyScope::CurrentRow) {
        // Unlike in a list, the current row counts here even when it is not selected, and no
        // header goes with it.
        const QModelIndex current = view->currentIndex();
        if (!current.isValid())
            return {};
        rows << rowCells(model, current.row(), root);
    } else {
        // The shown header is the grid's fixed row 0.
        if (table->horizontalHeader() && !table->horizontalHeader()->isHidden()) {
            QStringList header;
            for (int c = 0; c < model->columnCount(root); ++c)
                header << model->headerData(c, Qt::Horizontal).toString();
            rows << header;
        }
        for (int r = 0; r < model->rowCount(root); ++r)
            rows << rowCells(model, r, root);
    }
    return rowsText(rows, widths, skip, delimiter);
}

// QListView is the list box; QListWidget and QTableWidget derive from these.
static QAbstractItemView* copyTarget(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return nullptr;
    // An item view receives its mouse events on its viewport, so the watched widget is the
    // viewport and the view its parent.
    auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
    if (!view || view->viewport() != widget)
        return nullptr;
    if (qobject_cast<QTableView*>(view) || (qobject_cast<QListView*>(view) && !qobject_cast<QTreeView*>(view)))
        return view;
    return nullptr;
}

CopyPopupFilter::CopyPopupFilter(QObject* parent) : QObject(parent)
{}

void CopyPopupFilter::setSkipHiddenColumns(QAbstractItemView* view, bool skip)
{
    if (view)
        view->setProperty(SkipProperty, !skip);
}

void CopyPopupFilter::copy(QAbstractItemView* view, RowCopyScope scope)
{
    const QString text = viewRowsText(view, scope, gridDelimiter());
    if (!text.isEmpty())
        emit copied(text);
}

bool CopyPopupFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton)
        return false;
    QAbstractItemView* view = copyTarget(watched);
    if (!view)
        return false;
    // A plain right press is only reported; returning false lets the view handle it as usual.
    if (!(mouse->modifiers() & Qt::ControlModifier)) {
        emit plainRightClicked();
        return false;
    }
    QMenu menu(view);
    QAction* all = menu.addAction(nrv::texts().general(299));
    QAction* row = menu.addAction(nrv::texts().general(300));
    // exec() waits until the menu closes and gives null when it is dismissed, in which case
    // neither scope is copied.
    QAction* chosen = menu.exec(mouse->globalPosition().toPoint());
    if (chosen == all)
        copy(view, RowCopyScope::All);
    else if (chosen == row)
        copy(view, RowCopyScope::CurrentRow);
    return true; // the view's own right-click handling does not run
}
