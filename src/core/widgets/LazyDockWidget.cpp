#include "core/widgets/LazyDockWidget.h"

// The maker calls the subclass's makeContents() only when it runs, long after construction.
LazyDockWidget::LazyDockWidget(QWidget* parent) : QDockWidget(parent)
{
    m_contents.setMaker([this] { return makeContents(); });
}

LazyDockWidget::LazyDockWidget(const QString& title, QWidget* parent) : QDockWidget(title, parent)
{
    m_contents.setMaker([this] { return makeContents(); });
}

void LazyDockWidget::whenContentsMade(std::function<void()> then)
{
    m_contents.whenMade([then = std::move(then)](QWidget*) { then(); });
}

void LazyDockWidget::showEvent(QShowEvent* event)
{
    m_contents.get();
    QDockWidget::showEvent(event);
}
