/*
 * Shows a tick line for each customisable tool bar and passes the ticks to ToolBarManager. Lines
 * and bars are matched by position alone: refill() writes them in the manager's order and
 * saveToolBarPage() sends the ticks back by the same index, so the list must not be sorted or
 * filtered in between.
 */
#include "app/toolbars/ToolBarsPage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/toolbars/ToolBarManager.h"
#include "core/TextTables.h"

ToolBarsPage::ToolBarsPage(ToolBarManager* bars, QWidget* parent) : QWidget(parent), m_bars(bars)
{
    setObjectName(QStringLiteral("pToolBars"));
    auto* v = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lsttoolbars"));
    v->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    auto* reset = new QPushButton(QStringLiteral("Alaphelyzet"), this);
    reset->setObjectName(QStringLiteral("btn_tool1"));
    auto* save = new QPushButton(QStringLiteral("Mentés"), this);
    save->setObjectName(QStringLiteral("btnsave06"));
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(save);
    v->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { saveToolBarPage(false); });
    connect(reset, &QPushButton::clicked, this, [this] { saveToolBarPage(true); });
    // A double click on an entry toggles its tick, as a click on its box does.
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [](QListWidgetItem* item) { item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); });
    refill();
}

void ToolBarsPage::refill()
{
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    for (const auto& line : m_bars->toolBarListItems()) {
        // Giving the list as parent appends the line and makes the list its owner, so clear()
        // deletes it.
        auto* item = new QListWidgetItem(line.first, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(line.second ? Qt::Checked : Qt::Unchecked);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_list->setUpdatesEnabled(true);
}

void ToolBarsPage::saveToolBarPage(bool reset)
{
    QList<bool> ticks;
    // Three bars with the second unticked give true, false, true.
    for (int i = 0; i < m_list->count(); ++i)
        ticks.append(m_list->item(i)->checkState() == Qt::Checked);
    m_bars->saveToolBarPage(reset, ticks);
    // A reset shows every bar whatever the ticks say, so the lines are read again; after a save
    // they already match.
    if (reset)
        refill();
}

void ToolBarsPage::keyPressEvent(QKeyEvent* e)
{
    // Qt reports the main key as Return and the keypad one as Enter. Returning without the base
    // call leaves the event accepted, so it does not travel on to the parent.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        saveToolBarPage(false);
        return;
    }
    QWidget::keyPressEvent(e);
}
