/*
 * Keeps a table that gains a row for each appended message, coloured by its level. append() fills
 * and selects the new row, and the first message from a different site than the row before reveals
 * the site column for good. fitColumns() shares out the width on each resize and at that reveal.
 */
#include "RemoteLogView.h"

#include "core/TextTables.h"
#include "core/settings/Settings.h"

#include <QHeaderView>
#include <QTime>

namespace {
// The order must match the header labels and the cell list in append(), which are filled by
// position.
enum Column { TimeColumn, SiteColumn, MessageColumn, LevelColumn };

// A colour setting ("RRGGBB"), else its default.
QColor settingColour(Setting setting, QRgb fallback)
{
    // "FF0000" and "#FF0000" both become "#FF0000". The length test is needed because
    // isValidColor() would also accept short forms such as "#F00".
    const QString hex = QLatin1Char('#') + nrv::settings().text(setting).trimmed().remove(QLatin1Char('#'));
    return hex.size() == 7 && QColor::isValidColor(hex) ? QColor(hex) : QColor(fallback);
}

// The information bar's colours of the levels (settings 376-378); progress keeps the text colour.
QColor levelColour(int level)
{
    switch (level) {
    case 1:
        return settingColour(Setting::ProgramInfoColor, 0x00FF00);
    case 2:
        return settingColour(Setting::ProgramWarningColor, 0xFFFF00);
    case 3:
        return settingColour(Setting::ProgramErrorColor, 0xFF0000);
    default:
        // An invalid colour tells append() to leave the cell's own text colour.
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
    // Comparing with the last row is enough: until the flag is set, all rows hold the same site.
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
        // With 340 pixels left beside the time, the site gets 113 and the message 227.
        setColumnWidth(SiteColumn, rest / 3);
        rest -= rest / 3;
    }
    // The minimum also covers a very narrow view, where the rest can fall below zero.
    setColumnWidth(MessageColumn, qMax(rest, 50));
}
