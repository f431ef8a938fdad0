/*
 * Shows the rows of one search in a grid that takes them in batches while the search runs. The
 * model keeps five cells a row; the view shows two, and the hidden ones serve the highlighting,
 * the tooltips and the step from file to file. Chosen rows and file steps leave as signals, so
 * opening a file is left to the listener. setReport() ends a run and hides the status box; reset()
 * brings it back for the next one.
 */
#include "search/files/FileSearchResultTab.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/settings/Settings.h"

namespace {
// Draws the hit of a row's piece again in the highlight colour (setting 370), and a folder that
// could not be read wholly in it.
class HitDelegate : public QStyledItemDelegate
{
public:
    HitDelegate(FileSearchRowModel* model, int length, QObject* parent) : QStyledItemDelegate(parent), m_model(model), m_length(length)
    {
        // The setting is read as hex digits without the leading #: "00FF00" becomes "#00FF00". An
        // empty value and one that makes no valid colour both end at BF0000.
        const QString rgb = nrv::settings().text(Setting::ProgramFontColorHighlighted).trimmed();
        m_colour = QColor(QLatin1Char('#') + (rgb.isEmpty() ? QStringLiteral("BF0000") : rgb));
        if (!m_colour.isValid())
            m_colour = QColor(0xBF, 0, 0);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view's row number goes straight into the model, so a sorting proxy between them
        // would highlight the wrong rows.
        const FileSearchRow& row = m_model->row(index.row());
        if (row.kind == FileSearchRow::Kind::MissingFolder) {
            QStyleOptionViewItem o = option;
            o.palette.setColor(QPalette::Text, m_colour);
            QStyledItemDelegate::paint(painter, o, index);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() != 1 || row.kind != FileSearchRow::Kind::Hit)
            return;
        const QString text = row.cells[1];
        // The cell counts from 1, so "5" gives 4. A cell that holds no number gives -1 and, like a
        // place past the end, leaves the row as already drawn.
        const int at = row.cells[4].toInt() - 1;
        if (at < 0 || at >= text.size())
            return;
        const QFontMetrics metrics(option.font);
        // The inset the style gives item text, so that the second drawing falls on the first.
        const int margin =
            option.widget ? option.widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1 : 3;
        QRect r = option.rect.adjusted(margin + metrics.horizontalAdvance(text.left(at)), 0, 0, 0);
        painter->save();
        painter->setClipRect(option.rect);
        painter->setPen(m_colour);
        painter->setFont(option.font);
        // A pattern's hits vary in length, so the row's own length goes before that of the search
        // text.
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          text.mid(at, row.hitLength > 0 ? row.hitLength : m_length));
        painter->restore();
    }

private:
    FileSearchRowModel* m_model;
    int m_length;
    QColor m_colour;
};
} // namespace

QVariant FileSearchRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const FileSearchRow& row = m_rows[index.row()];
    if (role == Qt::DisplayRole) {
        if (row.kind == FileSearchRow::Kind::MissingFolder && index.column() == 0)
            return row.cells[0].isEmpty() ? QVariant() : QVariant(row.cells[0]);
        return row.cells[index.column()];
    }
    if (role == Qt::ToolTipRole)
        return row.cells[2];
    return {};
}

void FileSearchRowModel::append(const QList<FileSearchRow>& rows)
{
    if (rows.isEmpty())
        return;
    // The last row is inclusive: 20 rows added to 500 are announced as 500 to 519. An empty batch
    // would put the last row before the first, hence the early return.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows += rows;
    endInsertRows();
}

void FileSearchRowModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

FileSearchResultTab::FileSearchResultTab(const QString& searchText, QWidget* parent)
    : QWidget(parent),
      m_searchText(searchText),
      m_grid(new QTableView(this)),
      m_model(new FileSearchRowModel(this)),
      m_status(new QLineEdit(this))
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new HitDelegate(m_model, int(searchText.size()), m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setShowGrid(false);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 4);
    m_grid->setColumnWidth(0, 150);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Must follow setModel(), as the view has no columns before it.
    for (int c = 2; c < 5; ++c)
        m_grid->setColumnHidden(c, true);
    m_grid->installEventFilter(this);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { emit rowChosen(i.row()); });
    lay->addWidget(m_grid, 1);
    m_status->setReadOnly(true);
    lay->addWidget(m_status);
}

void FileSearchResultTab::setReport(const QString& report)
{
    m_report = report;
    m_status->hide();
    m_status->clear();
}

void FileSearchResultTab::reset()
{
    m_model->clear();
    m_report.clear();
    m_status->clear();
    m_status->show();
}

// Walks from the current row until cell 2 differs. With files A A B B and row 3 current, going
// back stops at row 1, the nearest row of A; from there no other file is found and row 0 is taken.
// Going forward past the last file moves nothing.
bool FileSearchResultTab::moveToFile(bool next)
{
    const int count = m_model->rowCount();
    const int current = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    if (count == 0)
        return false;
    const QString file = m_model->row(current).cells[2];
    int found = -1;
    if (next) {
        for (int r = current + 1; r < count && found < 0; ++r)
            if (m_model->row(r).cells[2] != file)
                found = r;
    } else {
        for (int r = current - 1; r >= 0 && found < 0; --r)
            if (m_model->row(r).cells[2] != file)
                found = r;
        if (found < 0)
            found = 0;
    }
    if (found < 0 || found == current)
        return false;
    m_grid->setCurrentIndex(m_model->index(found, 0));
    m_grid->setFocus();
    return true;
}

// Returning true keeps the key from the grid, which would otherwise use Left and Right itself.
// Enter and Space without a current row pass through.
bool FileSearchResultTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_grid->currentIndex();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && current.isValid()) {
            emit rowChosen(current.row());
            // A listener may have moved the focus during the signal; Space takes it back to the
            // list, Enter leaves it.
            if (key == Qt::Key_Space)
                m_grid->setFocus();
            return true;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            emit nextFileWanted(key == Qt::Key_Right);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
