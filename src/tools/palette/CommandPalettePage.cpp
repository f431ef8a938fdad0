/*
 * Shows the palette's entries as a filtered list and reports the one chosen. setEntries stores the
 * entries, applyFilter rebuilds the rows from the indexes palette::filter returns, and the index
 * kept in a row leads back to its entry. A change of m_entries must therefore be followed by
 * applyFilter, or the rows point at the wrong entries. Keys of both the box and the list pass
 * through eventFilter, where Enter ends in choose.
 */
#include "tools/palette/CommandPalettePage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// Holds the entry's index in m_entries, because the row number no longer gives it once the filter
// has dropped or reordered entries.
constexpr int kEntryRole = Qt::UserRole + 1;
}

CommandPalettePage::CommandPalettePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pgcommands"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("edtcom"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setPlaceholderText(QStringLiteral("Keresés a parancsok között"));
    m_filter->installEventFilter(this);
    layout->addWidget(m_filter);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstcom"));
    m_list->setUniformItemSizes(true);
    m_list->installEventFilter(this);
    layout->addWidget(m_list, 1);
    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("lblcomtip"));
    m_tip->setWordWrap(true);
    layout->addWidget(m_tip);
    connect(m_filter, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { choose(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { showTip(); });
}

void CommandPalettePage::setEntries(QVector<PaletteEntry> entries)
{
    m_entries = std::move(entries);
    applyFilter();
}

void CommandPalettePage::prepareToShow()
{
    applyFilter();
    m_filter->selectAll();
    m_filter->setFocus();
}

QString CommandPalettePage::selectedKey() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? m_entries.value(item->data(kEntryRole).toInt()).key : QString();
}

void CommandPalettePage::applyFilter()
{
    // Painting waits until the rows are complete, so the emptied list is not drawn in between.
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    for (int i : palette::filter(m_entries, m_filter->text())) {
        const PaletteEntry& e = m_entries[i];
        auto* item = new QListWidgetItem(e.text, m_list);
        item->setData(kEntryRole, i);
        if (!e.enabled) {
            item->setForeground(m_list->palette().color(QPalette::Disabled, QPalette::Text));
            item->setToolTip(e.tip);
        }
    }
    // The first row is the best match, so Enter right after typing takes it; with no match nothing
    // is selected and choose returns at once.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_list->setUpdatesEnabled(true);
    showTip();
}

void CommandPalettePage::showTip()
{
    const QListWidgetItem* item = m_list->currentItem();
    const PaletteEntry e = item ? m_entries.value(item->data(kEntryRole).toInt()) : PaletteEntry{};
    m_tip->setText(item && !e.enabled ? e.tip : QString());
    m_tip->setVisible(!m_tip->text().isEmpty());
}

void CommandPalettePage::choose()
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const PaletteEntry& e = m_entries[item->data(kEntryRole).toInt()];
    if (!e.enabled) {
        showTip();
        return;
    }
    emit chosen(e.key);
}

// Down and Up in the box are consumed even at the ends, where the row stays: with 5 rows, row 4
// fails the test 5 < 5. For the list they return false, so it moves its own selection.
bool CommandPalettePage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = m_list->currentRow();
        switch (key->key()) {
        case Qt::Key_Down:
            if (watched == m_filter && row + 1 < m_list->count())
                m_list->setCurrentRow(row + 1);
            return watched == m_filter;
        case Qt::Key_Up:
            if (watched == m_filter && row > 0)
                m_list->setCurrentRow(row - 1);
            return watched == m_filter;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
