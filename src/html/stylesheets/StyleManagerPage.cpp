/*
 * Builds the style page's widgets and turns the user's input into signals, doing none of the
 * requested work itself. A caption row with a stop button sits above a horizontal splitter, which
 * has a list and a text browser stacked on the left and a toolbar over a table on the right.
 * Context menus, double clicks, caption clicks and some table keys all leave as signals, so
 * whoever connects to them decides what happens. Column widths are recomputed whenever the page is
 * resized.
 */
#include "html/stylesheets/StyleManagerPage.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/TextTables.h"

StyleManagerPage::StyleManagerPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pcss"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("pcsscaption"));
    // A QLabel has no click signal, so eventFilter() watches for the mouse release instead.
    m_caption->installEventFilter(this);
    top->addWidget(m_caption, 1);
    m_stop = new QPushButton(QStringLiteral("Megszakítás"), this);
    m_stop->setObjectName(QStringLiteral("btncssabort"));
    // Starts hidden and takes no room in the caption row until it is shown.
    m_stop->hide();
    top->addWidget(m_stop);
    lay->addLayout(top);

    m_split = new QSplitter(Qt::Horizontal, this);
    m_split->setObjectName(QStringLiteral("spcss2"));
    m_left = new QSplitter(Qt::Vertical, m_split);
    m_left->setObjectName(QStringLiteral("pcss4"));
    m_missing = new QListWidget(m_left);
    m_missing->setObjectName(QStringLiteral("lcss"));
    m_missing->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so the viewport must do the
    // mapping to the screen.
    connect(m_missing, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit missingMenuRequested(m_missing->viewport()->mapToGlobal(at)); });
    m_test = new QTextBrowser(m_left);
    m_test->setObjectName(QStringLiteral("wbcss"));
    // The test page is shown, never run: the browser follows no link and loads nothing itself.
    m_test->setOpenLinks(false);
    m_test->setOpenExternalLinks(false);
    m_test->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_test, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit gridMenuRequested(m_test->mapToGlobal(at)); });

    m_gridArea = new QWidget(m_split);
    m_gridArea->setObjectName(QStringLiteral("pcss2"));
    auto* gridLay = new QVBoxLayout(m_gridArea);
    gridLay->setContentsMargins(0, 0, 0, 0);
    m_bar = new QToolBar(m_gridArea);
    m_bar->setObjectName(QStringLiteral("tbcss"));
    m_bar->setIconSize(QSize(16, 16));
    m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    gridLay->addWidget(m_bar);
    m_grid = new QTableWidget(0, 4, m_gridArea);
    m_grid->setObjectName(QStringLiteral("sgcss"));
    m_grid->setHorizontalHeaderLabels({nrv::texts().word(11), nrv::texts().word(65), nrv::texts().word(27), QString()});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without cell editing, a double click or a key press can serve as a command on the row.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // The fourth column stays in the model with an empty header, but the user never sees it.
    m_grid->setColumnHidden(3, true);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->installEventFilter(this);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit gridMenuRequested(m_grid->viewport()->mapToGlobal(at)); });
    // The clicked cell is dropped, so a receiver has to take the row from the table's selection.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { emit insertKey(); });
    gridLay->addWidget(m_grid, 1);
    m_split->setStretchFactor(1, 1);
    lay->addWidget(m_split, 1);
}

void StyleManagerPage::fitColumns()
{
    const int width = m_grid->viewport()->width();
    m_grid->setColumnWidth(0, 120);
    // The middle column takes what the fixed 120 and 80 leave: a 600 wide viewport gives it 400.
    // Below 280 it stays at 80, and the columns together are then wider than the viewport.
    m_grid->setColumnWidth(1, std::max(80, width - 200));
    m_grid->setColumnWidth(2, 80);
}

bool StyleManagerPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_caption && event->type() == QEvent::MouseButtonRelease) {
        emit captionClicked(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    // The filter sees keys before the table does; returning true keeps them from it, while other
    // keys fall through to normal handling. Delete asks for editing here, not removal.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit insertKey();
            return true;
        case Qt::Key_Delete:
            emit editKey();
            return true;
        case Qt::Key_Insert:
            emit createKey();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StyleManagerPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}
