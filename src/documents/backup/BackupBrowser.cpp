/*
 * Shows a list of backup copies beside a vertical tool bar, with a comment pane that can be opened
 * below the list. The owner passes rows to fill() and gets back file names through signals; the
 * widget itself reads no files. The file name travels in a hidden column, and its cell also tells
 * a data row from the blank row that stays in an empty list. After filling and on resizing, the
 * comment column takes the width that is left.
 */
#include "documents/backup/BackupBrowser.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <algorithm>

#include "core/TextTables.h"

namespace {
// The header labels and the cells array in fill() are written in this order; a change here has to
// be made there too.
enum Column { Time = 0, Size = 1, Name = 2, Comment = 3 };
}

BackupBrowser::BackupBrowser(const QList<QAction*>& tools, int height, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("backupBrowser"));
    setFixedHeight(height);
    auto row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 2);
    row->setSpacing(0);

    auto bar = new QToolBar(this);
    bar->setOrientation(Qt::Vertical);
    bar->setMovable(false); // no drag handle: every button fits
    bar->setIconSize(QSize(16, 16));
    bar->setFixedWidth(27);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Icon themes without one of the commands' icons: the style's own, never a clipped caption.
    const QStyle::StandardPixmap fallbacks[] = {
        QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogHelpButton, QStyle::SP_FileDialogContentsView,
        QStyle::SP_DialogOpenButton,       QStyle::SP_DirOpenIcon,      QStyle::SP_DialogCloseButton};
    int index = 0;
    for (QAction* a : tools) {
        // Fallback icons go by position, counted over tools with an icon too: a third tool without
        // one gets the third entry. Past the sixth the last is repeated. The icon is set on the
        // action itself, so it shows wherever else that action is placed.
        if (a->icon().isNull())
            a->setIcon(style()->standardIcon(fallbacks[qMin(index, 5)]));
        ++index;
        bar->addAction(a);
    }
    row->addWidget(bar);
    // A stored height below the tool bar's would hide its last buttons behind an overflow arrow.
    setFixedHeight(std::max(height, bar->sizeHint().height() + 2));

    m_split = new QSplitter(Qt::Vertical, this);
    m_grid = new QTableWidget(1, 4, m_split);
    m_grid->setObjectName(QStringLiteral("backupGrid"));
    const auto word = [](int n, const char* fallback) {
        // The translated word is used when the text table has one, else the built-in caption; the
        // leading space keeps it off the cell's edge.
        const QString w = nrv::texts().word(n);
        return QLatin1Char(' ') + (w.isEmpty() ? QString::fromUtf8(fallback) : w);
    };
    m_grid->setHorizontalHeaderLabels(
        {word(13, "Módosítva"), word(12, "Méret") + QStringLiteral(" (b)"), word(27, "Állomány"), word(116, "Megjegyzés")});
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->verticalHeader()->hide();
    // Sets the row height, which comes from the vertical header even while it is hidden.
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    // Wide enough for a whole time in the default format.
    m_grid->setColumnWidth(Time, qMax(120, fontMetrics().horizontalAdvance(QStringLiteral(" 0000.00.00. 00:00:00 ")) + 8));
    m_grid->setColumnWidth(Size, 70);
    m_grid->setColumnWidth(Name, 0);
    m_grid->setColumnHidden(Name, true); // present, never shown
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_memo = new QPlainTextEdit(m_split);
    m_memo->setObjectName(QStringLiteral("backupMemo"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->hide();
    // Keeps either pane from being dragged down to nothing.
    m_split->setChildrenCollapsible(false);
    m_split->setHandleWidth(3);
    row->addWidget(m_split, 1);

    // A click on the blank row of an empty list has no name and is not passed on.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int r, int) {
        if (const QString name = currentName(); r >= 0 && !name.isEmpty())
            emit rowChosen(name);
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (const QString name = currentName(); !name.isEmpty())
            emit rowActivated(name);
    });
    // The grid gets its menu policy on the viewport, the widget the mouse is over; the click's
    // position is not handed on.
    for (QWidget* w : {static_cast<QWidget*>(bar), static_cast<QWidget*>(m_memo), m_grid->viewport()}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, &BackupBrowser::menuRequested);
    }
}

void BackupBrowser::fill(const QList<BackupListing::Row>& rows)
{
    m_grid->clearContents();
    // At least one row stays: with no copies the grid shows one blank row without items, which
    // rowCount() reports as 0.
    m_grid->setRowCount(qMax(1, int(rows.size())));
    for (int i = 0; i < rows.size(); ++i) {
        const BackupListing::Row& r = rows[i];
        const QString cells[] = {r.time, r.size, r.name, r.comment};
        for (int c = 0; c < 4; ++c) {
            auto item = new QTableWidgetItem(cells[c]);
            if (c == Size)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(i, c, item);
        }
    }
    // Makes the first copy current, so currentName() has an answer at once. No click signal comes
    // from this, so rowChosen is not sent.
    if (!rows.isEmpty())
        m_grid->selectRow(0);
    fitCommentColumn();
}

QString BackupBrowser::currentName() const
{
    const int r = m_grid->currentRow();
    // The item is null in the blank row, which gives an empty name just like having no current
    // row.
    const QTableWidgetItem* item = r < 0 ? nullptr : m_grid->item(r, Name);
    return item ? item->text() : QString();
}

int BackupBrowser::rowCount() const
{
    return m_grid->item(0, Name) ? m_grid->rowCount() : 0;
}

bool BackupBrowser::memoVisible() const
{
    // Asks for the hidden flag because isVisible() would also be false while the tab itself is not
    // on show.
    return !m_memo->isHidden();
}

void BackupBrowser::setMemoVisible(bool on)
{
    // Shown before the sizes are set, as a splitter gives no room to a hidden pane. A height of
    // 300 is then split into 150 and 150.
    m_memo->setVisible(on);
    if (on)
        m_split->setSizes({m_split->height() / 2, m_split->height() / 2});
    m_grid->setFocus();
}

void BackupBrowser::showComment(const QString& text)
{
    m_memo->setPlainText(text);
}

void BackupBrowser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitCommentColumn();
}

void BackupBrowser::fitCommentColumn()
{
    // The hidden name column takes no room and is left out. A viewport of 600 with columns of 150
    // and 70 leaves 380 for the comment; the minimum is 40.
    const int used = m_grid->columnWidth(Time) + m_grid->columnWidth(Size);
    m_grid->setColumnWidth(Comment, qMax(40, m_grid->viewport()->width() - used));
}
