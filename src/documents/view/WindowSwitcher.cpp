/*
 * Switches document tabs from the keyboard in recent-use order. The tab widget's currentChanged
 * signal keeps m_mru up to date; showOrAdvance() turns that order into list lines, without the tab
 * in front, and keeps the page behind each line in m_shown. The popup is built on first use, then
 * shown and hidden. While it shows, a timer polls Ctrl; its release, a click or Enter ends in
 * activateSelected(), while Escape hides the popup without a switch.
 */
#include "documents/view/WindowSwitcher.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/windows/WindowTable.h"

WindowSwitcher::WindowSwitcher(QTabWidget* page, QWidget* mainWindow, QObject* parent) : QObject(parent), m_page(page), m_main(mainWindow)
{
    if (page) {
        connect(page, &QTabWidget::currentChanged, this, &WindowSwitcher::tabActivated);
        // The signal reports later changes only, so the pages already there are taken in tab order
        // and the current one is then moved to the front.
        for (int i = 0; i < page->count(); ++i)
            m_mru.append(page->widget(i));
        if (page->currentIndex() >= 0)
            tabActivated(page->currentIndex());
    }
    m_timer.setInterval(60);
    connect(&m_timer, &QTimer::timeout, this, &WindowSwitcher::pollModifiers);
}

void WindowSwitcher::tabActivated(int index)
{
    if (!m_page || index < 0)
        return;
    QWidget* w = m_page->widget(index);
    m_mru.removeAll(w);
    m_mru.prepend(w);
}

QStringList WindowSwitcher::tabsByRecentUse() const
{
    QStringList out;
    if (!m_page)
        return out;
    QList<QWidget*> seen;
    // m_mru can still hold pages that have left the tab widget. A destroyed one reads as null and
    // a removed one has no index, so both are skipped here.
    auto add = [&](QWidget* w) {
        const int i = m_page->indexOf(w);
        if (i < 0 || seen.contains(w))
            return;
        seen.append(w);
        // The index stands last because showOrAdvance() reads it after the last bar: "a.txt|3"
        // gives tab 3.
        out.append(m_page->tabText(i) + u'|' + QString::number(i));
    };
    for (const auto& w : m_mru)
        add(w);
    for (int i = 0; i < m_page->count(); ++i) // tabs opened since and never activated
        add(m_page->widget(i));
    return out;
}

void WindowSwitcher::ensurePopup()
{
    if (m_popup)
        return;
    // The window table makes the window (and themes it); without one it is made here.
    // The table is the main window's own child.
    WindowTable* windows = m_main ? m_main->findChild<WindowTable*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (windows && windows->hasFactory(QStringLiteral("frmtab")))
        windows->create(QStringLiteral("frmtab"));
    // If the factory has already called makePopup(), this call just returns that window; otherwise
    // it builds one.
    makePopup();
}

QWidget* WindowSwitcher::makePopup()
{
    if (m_popup)
        return m_popup;
    m_popup = new QWidget(m_main, Qt::Tool | Qt::FramelessWindowHint);
    m_popup->setObjectName(QStringLiteral("frmtab"));
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(1, 1, 1, 1);
    m_list = new QListWidget(m_popup);
    m_list->setObjectName(QStringLiteral("lst"));
    layout->addWidget(m_list);
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemActivated, this, [this] { activateSelected(); });
    connect(m_list, &QListWidget::itemClicked, this, [this] { activateSelected(); });
    return m_popup;
}

void WindowSwitcher::showOrAdvance()
{
    if (!m_page)
        return;
    if (isSwitcherShown()) { // Ctrl+Tab again while it shows: next line
        // The remainder wraps the last line to the first: with 3 lines, row 2 leads to row 0.
        m_list->setCurrentRow((m_list->currentRow() + 1) % qMax(1, m_list->count()));
        return;
    }
    const QStringList tabs = tabsByRecentUse();
    if (tabs.size() <= 1)
        return;
    ensurePopup();
    m_shown.clear();
    m_list->clear();
    // Entry 0 is the tab in front, so the lines start with the one used before it.
    for (int i = 1; i < tabs.size(); ++i) {
        const int idx = tabs.at(i).section(u'|', -1).toInt();
        m_shown.append(m_page->widget(idx));
        m_list->addItem(tabs.at(i).section(u'|', 0, 0));
    }
    m_list->setCurrentRow(0);
    // With two tabs there is nothing to choose. The list is filled even so, because
    // activateSelected() takes its row from it.
    if (m_list->count() == 1) {
        activateSelected();
        return;
    }
    const QFontMetrics fm(m_list->font());
    int width = 0;
    for (int i = 0; i < m_list->count(); ++i)
        width = qMax(width, fm.horizontalAdvance(m_list->item(i)->text()));
    const int rowHeight = qMax(m_list->sizeHintForRow(0), fm.height() + 2);
    // Five lines of 18 pixels give a height of 5 * 18 + 9 = 99; a widest caption of 100 gives 132,
    // raised to the minimum of 160.
    m_popup->resize(qMax(width + 8 + 24, 160), m_list->count() * rowHeight + 5 + 4);
    if (m_main) {
        const QRect r = m_main->geometry();
        m_popup->move(r.center() - QPoint(m_popup->width() / 2, m_popup->height() / 2));
    }
    m_popup->show();
    m_list->setFocus();
    m_timer.start();
}

bool WindowSwitcher::isSwitcherShown() const
{
    return m_popup && m_popup->isVisible();
}

void WindowSwitcher::activateSelected()
{
    // Polling ends before anything else, so no later tick can activate a line of a hidden popup.
    m_timer.stop();
    const int row = m_list ? m_list->currentRow() : -1;
    if (m_popup)
        m_popup->hide();
    if (row < 0 || row >= m_shown.size() || !m_page || !m_shown.at(row))
        return;
    // The index is looked up again, since tabs may have moved or closed after the list was filled.
    const int idx = m_page->indexOf(m_shown.at(row));
    if (idx >= 0)
        m_page->setCurrentIndex(idx);
}

// Runs every 60 ms while the popup shows. It asks the system for the keys held now, so it needs no
// key release event to reach the list.
void WindowSwitcher::pollModifiers()
{
    // Letting go of Ctrl picks the selected line, as with the desktop's own switchers.
    if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
        activateSelected();
}

bool WindowSwitcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Escape) {
            m_timer.stop();
            m_popup->hide();
            return true;
        }
        // Returning true keeps Tab from moving the focus out of the list.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            const int step = k->key() == Qt::Key_Tab ? 1 : -1;
            const int n = m_list->count();
            // Adding n keeps the sum from going negative: Backtab on row 0 of 4 gives (0 - 1 + 4)
            // % 4 = 3, the last line.
            m_list->setCurrentRow((m_list->currentRow() + step + n) % n);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            activateSelected();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
