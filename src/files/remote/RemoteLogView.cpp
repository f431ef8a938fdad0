#include "RemoteLogView.h"

#include "core/TextTables.h"

#include <QHeaderView>
#include <QTime>

namespace {
enum Column { TimeColumn, SiteColumn, MessageColumn, LevelColumn };

QColor levelColour(int level)
{
    switch (level) {
    case 1:
        return QColor(0x00, 0x80, 0x00); // success
    case 2:
        return QColor(0xC0, 0x60, 0x00); // partly failed
    case 3:
        return QColor(0xC0, 0x00, 0x00); // error
    default:
        return {};
    }
}
} // namespace

RemoteLogView::RemoteLogView(QWidget* parent) : QTableWidget(0, 4, parent)
{
    setObjectName(QStringLiteral("sgremotelog"));
    setHorizontalHeaderLabels({nrv::texts().word(19), nrv::texts().word(21), nrv::texts().word(20), QString()});
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setStretchLastSection(false);
    setColumnHidden(SiteColumn, true);
    setColumnHidden(LevelColumn, true);
    // The current row's whole message shows as the tip.
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row) { setToolTip(row >= 0 && item(row, MessageColumn) ? item(row, MessageColumn)->text() : QString()); });
}

void RemoteLogView::append(const QString& site, const QString& text, int level)
{
    const int row = rowCount();
    if (row > 0 && !m_manySites && item(row - 1, SiteColumn)->text() != site) {
        m_manySites = true;
        setColumnHidden(SiteColumn, false);
        fitColumns();
    }
    insertRow(row);
    const QStringList cells{QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), site, text, QString::number(level)};
    for (int c = 0; c < cells.size(); ++c) {
        auto* cell = new QTableWidgetItem(cells[c]);
        if (const QColor colour = levelColour(level); colour.isValid())
            cell->setForeground(colour);
        setItem(row, c, cell);
    }
    selectRow(row);
    scrollToItem(item(row, TimeColumn));
}

void RemoteLogView::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    fitColumns();
}

void RemoteLogView::fitColumns()
{
    const int width = viewport()->width();
    const int time = fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 12;
    setColumnWidth(TimeColumn, time);
    int rest = width - time;
    if (m_manySites) {
        setColumnWidth(SiteColumn, rest / 3);
        rest -= rest / 3;
    }
    setColumnWidth(MessageColumn, qMax(rest, 50));
}
