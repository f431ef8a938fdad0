/*
 * Builds the docked panel that holds the comparison commands and the result page, and looks after
 * the page's life and the threads it works on. The tool bars and the tab control are made on first
 * need; ensurePage then adds a page, which gets the shared thread pool by reference, and announces
 * it. Pages leave either one at a time, with deletion put off until pending events are done, or
 * all at once with a wait for the workers. The rest keeps the panel usable in the space it gets,
 * by moving the middle tool bar to its own row and by resizing the docks when the panel is shown.
 */
#include "documents/compare/ComparisonPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QResizeEvent>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "documents/compare/ComparisonPage.h"

namespace {

// An item of the tool bars: a command, with another on its drop-down; no command a separator.
struct BarItem
{
    std::optional<ActionId> command;
    std::optional<ActionId> more;
};

// The three tool bars.
const BarItem kLeftBar[] = {{cmd::mi_compare3}, {cmd::mi_compare5}, {cmd::mi_compare4}, {cmd::mi_compare1}, {cmd::mi_compare2}, {},
                            {cmd::micompare_11}};
const BarItem kMiddleBar[] = {{cmd::micompare6},
                              {},
                              {cmd::micompare9},
                              {cmd::micompare10},
                              {cmd::mi_compare6},
                              {cmd::mi_compare7},
                              {cmd::mi_compare9, cmd::mi_compare11},
                              {cmd::mi_compare10, cmd::mi_compare12},
                              {},
                              {cmd::mi_compare13},
                              {cmd::mi_compare8},
                              {},
                              {cmd::mi_compare14},
                              {cmd::micompare7}};
const BarItem kRightBar[] = {{cmd::micompare3}, {cmd::micompare4}, {cmd::micompare5}, {cmd::micompare1}, {cmd::micompare2}, {},
                             {cmd::micompare12}};

} // namespace

ComparisonPanel::ComparisonPanel(ActionRegistry& actions, QMainWindow* window) : LazyDockWidget(window), m_actions(actions)
{
    setObjectName(QStringLiteral("tool_compare"));
    QAction* show = actions.action(cmd::mi_compare);
    // The action's text may carry a "&" that marks its shortcut letter; a window title would show
    // it as a character.
    setWindowTitle(show ? show->text().remove(QLatin1Char('&')) : QStringLiteral("Tartalom összehasonlítás"));
    m_pool.setObjectName(QStringLiteral("comparisonWorkers"));
    // The pool runs at most two jobs at a time.
    m_pool.setMaxThreadCount(2);
    if (window) {
        window->addDockWidget(Qt::BottomDockWidgetArea, this);
        hide();
    }
}

QWidget* ComparisonPanel::makeContents()
{
    ActionRegistry& actions = m_actions;
    auto* body = new QWidget(this);
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* bars = new QHBoxLayout;
    bars->setContentsMargins(0, 0, 0, 0);
    const auto makeBar = [&](const char* name, const auto& items) {
        auto* bar = new QToolBar(body);
        bar->setObjectName(QLatin1String(name));
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonFollowStyle);
        for (const BarItem& item : items) {
            if (!item.command) {
                bar->addSeparator();
                continue;
            }
            QAction* a = actions.find(item.command);
            // A command the registry does not know is left out of the bar, together with its
            // drop-down.
            if (!a)
                continue;
            bar->addAction(a);
            if (item.more) {
                if (QAction* more = actions.find(item.more)) {
                    auto* menu = new QMenu(bar);
                    menu->addAction(more);
                    // The tool bar creates the button when the action is added, so it can be
                    // looked up only after addAction.
                    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
                        button->setMenu(menu);
                        // Clicking the button still runs its own command; just the arrow beside it
                        // opens the menu.
                        button->setPopupMode(QToolButton::MenuButtonPopup);
                    }
                }
            }
        }
        // The order of the makeBar calls fixes the indexes in this list: eventFilter takes entry 1
        // for the commands' bar, and toolBar hands the bars out by the same index.
        m_bars << bar;
        return bar;
    };
    bars->addWidget(makeBar("tbCompareLeft", kLeftBar));
    bars->addStretch(1);
    bars->addWidget(makeBar("tbCompareMiddle", kMiddleBar));
    bars->addStretch(1);
    bars->addWidget(makeBar("tbCompareRight", kRightBar));
    lay->addLayout(bars);
    // A panel too narrow for the three bars in a row has the commands' bar in a row of its own.
    m_barRows[0] = bars;
    m_barRows[1] = new QHBoxLayout;
    m_barRows[1]->setContentsMargins(0, 0, 0, 0);
    lay->addLayout(m_barRows[1]);
    // The body's resize events drive the move of the commands' bar between the two rows.
    body->installEventFilter(this);

    m_pages = new QTabWidget(body);
    m_pages->setObjectName(QStringLiteral("pgdiff"));
    m_pages->setDocumentMode(true);
    m_pages->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pages->tabBar(), &QWidget::customContextMenuRequested, this, &ComparisonPanel::showTabMenu);
    m_pages->hide();
    lay->addWidget(m_pages, 1);
    lay->addStretch(0); // without pages the tool bars stay at the top
    setWidget(body);
    return body;
}

ComparisonPanel::~ComparisonPanel()
{
    // The pages are child widgets, which the base class would delete only after this class's
    // members, the pool among them. They hold the pool by reference, so they have to go here,
    // while it still exists.
    freeAll();
}

bool ComparisonPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes can arrive while makeContents is still filling the list; entry 1 is read only once
    // all three bars are in it.
    if (event->type() == QEvent::Resize && m_bars.size() == 3 && watched == m_bars[1]->parentWidget()) {
        int needed = 0;
        for (QToolBar* bar : m_bars)
            needed += bar->sizeHint().width();
        QToolBar* commands = m_bars[1];
        const bool apart = static_cast<QResizeEvent*>(event)->size().width() < needed;
        // The row the bar stands in now is the state compared with, so the layouts are touched
        // only when the width crosses the limit and not on each resize.
        if (apart != (m_barRows[1]->indexOf(commands) >= 0)) {
            if (apart) {
                m_barRows[0]->removeWidget(commands);
                m_barRows[1]->addWidget(commands);
                m_barRows[1]->addStretch(1);
            } else {
                while (QLayoutItem* item = m_barRows[1]->takeAt(0))
                    if (!item->widget())
                        delete item;
                // With the bar taken out, the row holds left bar, stretch, stretch, right bar;
                // index 2 puts it back between the two stretches, in the middle.
                m_barRows[0]->insertWidget(2, commands);
            }
        }
    }
    return LazyDockWidget::eventFilter(watched, event);
}

QTabWidget* ComparisonPanel::pages() const
{
    // Asking for the contents builds them if the panel has not been shown yet; without that
    // m_pages would still be null.
    contents();
    return m_pages;
}

QToolBar* ComparisonPanel::toolBar(int index) const
{
    contents();
    return m_bars.value(index);
}

ComparisonPage* ComparisonPanel::page() const
{
    // Unlike pages(), this does not build the contents, so a query for the page leaves an unused
    // panel unbuilt.
    return m_pages ? qobject_cast<ComparisonPage*>(m_pages->currentWidget()) : nullptr;
}

ComparisonPage* ComparisonPanel::ensurePage()
{
    contents();
    if (m_pages->count() > 0)
        return page();
    auto* p = new ComparisonPage(m_pool, m_pages);
    const int index = m_pages->addTab(p, QString());
    connect(p, &ComparisonPage::captionChanged, this, [this, p](const QString& caption) {
        // The tab is looked up at the time of the signal, as its index can change; a page already
        // taken out of the control gives -1 and its caption is ignored.
        if (const int i = m_pages->indexOf(p); i >= 0)
            m_pages->setTabText(i, caption);
    });
    m_pages->setCurrentIndex(index);
    m_pages->show();
    // Sent last, when the page is already current and its tab control visible, so a receiver that
    // calls page() gets this one.
    emit pageCreated(p);
    return p;
}

bool ComparisonPanel::freePage(ComparisonPage* p)
{
    if (!m_pages || m_pages->count() == 0)
        return false;
    if (!p)
        p = page();
    const int index = p ? m_pages->indexOf(p) : -1;
    if (index < 0)
        return false;
    // removeTab takes the page out of the control but does not delete it; that is left to
    // deleteLater below.
    m_pages->removeTab(index);
    // Events of the page may still be on their way (it may be asking to go itself).
    p->abandon();
    p->hide();
    p->deleteLater();
    m_pages->setVisible(m_pages->count() > 0);
    return true;
}

void ComparisonPanel::freeAll()
{
    if (m_pages) {
        while (m_pages->count() > 0) {
            QWidget* p = m_pages->widget(0);
            m_pages->removeTab(0);
            delete p; // cancels its work
        }
        m_pages->hide();
    }
    // The wait comes after the pages are deleted, since deleting them is what cancels their work;
    // the other way round it would last until that work had run to its end.
    m_pool.waitForDone();
}

void ComparisonPanel::showEvent(QShowEvent* event)
{
    LazyDockWidget::showEvent(event);
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    if (!window || isFloating())
        return;
    // The first time it shows, the panel takes a third of the window's height.
    if (!m_sized) {
        m_sized = true;
        // At least 240 pixels: a window 900 high gives the panel 300, one 600 high gives 240
        // instead of 200.
        window->resizeDocks({this}, {std::max(240, window->height() / 3)}, Qt::Vertical);
    }
    // Beside other panels of its side of the window it would get what they leave, too narrow
    // for two texts: once laid out, it takes half the width and they share the rest.
    QTimer::singleShot(0, this, [this, window] {
        if (!isVisible() || isFloating() || width() >= window->width() / 2)
            return;
        QList<QDockWidget*> docks{this};
        // Only visible docks in the same area with the same top edge stand beside the panel; one
        // stacked above or below has another y and keeps its width.
        for (QDockWidget* d : window->findChildren<QDockWidget*>())
            if (d != this && d->isVisible() && !d->isFloating() && window->dockWidgetArea(d) == window->dockWidgetArea(this)
                && d->y() == y())
                docks << d;
        QList<int> widths{window->width() / 2};
        // In a window 1200 wide with two neighbours, the panel gets 600 and they get 300 each.
        // Without neighbours the loop does not run, so there is no division by zero.
        for (qsizetype i = 1; i < docks.size(); ++i)
            widths << window->width() / 2 / int(docks.size() - 1);
        window->resizeDocks(docks, widths, Qt::Horizontal);
    });
}

void ComparisonPanel::closeEvent(QCloseEvent* event)
{
    LazyDockWidget::closeEvent(event);
    // Hiding the panel with hide() sends no close event, so this signal is not sent for it.
    emit closedByUser();
}

void ComparisonPanel::showTabMenu(const QPoint& position)
{
    const int index = m_pages->tabBar()->tabAt(position);
    if (index < 0)
        return;
    // The menu signal carries no page, so the clicked tab has to be current before it is sent.
    m_pages->setCurrentIndex(index);
    emit tabMenuRequested();
}
