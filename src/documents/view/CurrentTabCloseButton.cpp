/*
 * Keeps a single close button on the current tab of a tab widget and moves it along when another
 * tab becomes current. A click is passed on as the widget's own tabCloseRequested, so whoever
 * handles that signal does the closing. The page holding the button is remembered by widget,
 * because indexes shift when tabs are moved or removed.
 */
#include "documents/view/CurrentTabCloseButton.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

namespace {
// Drawn as the style draws a tab's close indicator.
class CloseButton : public QAbstractButton
{
public:
    explicit CloseButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("currentTabClose"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        setToolTip(QStringLiteral("Lap bezárása"));
        resize(sizeHint());
    }

    QSize sizeHint() const override
    {
        // Polishing first lets the style and any style sheet settle before the sizes are read.
        ensurePolished();
        return {style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this),
                style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, this)};
    }

protected:
    void enterEvent(QEnterEvent* e) override
    {
        update(); // raised under the mouse
        QAbstractButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        update();
        QAbstractButton::leaveEvent(e);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QStyleOption opt;
        opt.initFrom(this);
        opt.state |= QStyle::State_AutoRaise | QStyle::State_Selected; // it sits on the tab in front
        // Raised and sunken exclude each other: a pressed button is drawn sunken even under the
        // mouse.
        if (isEnabled() && underMouse() && !isDown())
            opt.state |= QStyle::State_Raised;
        if (isDown())
            opt.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &opt, &p, this);
    }
};

QTabBar::ButtonPosition closeSide(const QTabBar* bar)
{
    // Styles differ in the side they put the close button on, so it is asked for and not fixed.
    return QTabBar::ButtonPosition(bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
}
} // namespace

CurrentTabCloseButton::CurrentTabCloseButton(QTabWidget* page) : QObject(page), m_page(page)
{
    // The widget's own close buttons would appear on the tabs as well and occupy the same side.
    page->setTabsClosable(false);
    connect(page, &QTabWidget::currentChanged, this, &CurrentTabCloseButton::follow);
    // currentChanged reports only later changes, so a tab that is already current gets its button
    // here.
    follow();
}

void CurrentTabCloseButton::follow()
{
    if (!m_page)
        return;
    QTabBar* bar = m_page->tabBar();
    const QTabBar::ButtonPosition side = closeSide(bar);
    const int current = m_page->currentIndex();
    const int on = m_on ? m_page->indexOf(m_on) : -1;
    if (on < 0)
        m_button = nullptr; // its tab went, and the bar deletes a removed tab's buttons itself
    if (m_button && on == current && bar->tabButton(current, side) == m_button)
        return;
    // The old tab must let go of the button before the new one takes it. Otherwise both would hold
    // it, and removing the old tab would delete the button shown on the other.
    if (m_button && on >= 0)
        bar->setTabButton(on, side, nullptr);
    // With no tabs left the index is -1 and nothing is placed until a tab becomes current again.
    m_on = current >= 0 ? m_page->widget(current) : nullptr;
    if (!m_on)
        return;
    if (!m_button) {
        // Made on first need, and again after the previous button went with its tab.
        m_button = new CloseButton(bar);
        connect(m_button, &QAbstractButton::clicked, this, [this] {
            if (m_page && m_on)
                if (const int i = m_page->indexOf(m_on); i >= 0)
                    emit m_page->tabCloseRequested(i);
        });
    }
    bar->setTabButton(current, side, m_button);
}
