/*
 * Builds the dock's tool bar and page stack on demand and maps documents to their pages. The
 * constructor only stores the two factories, and makeContents() calls them later. Adding or
 * showing a page goes through pages(), which makes the contents first, while lookups and removal
 * check contentsMade() and leave an unbuilt panel unbuilt.
 */
#include "html/outline/OutlinePanel.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/widgets/StyleIcon.h"
#include "html/outline/OutlinePage.h"

OutlinePanel::OutlinePanel(const QString& caption, std::function<QList<QAction*>()> commands, std::function<QMenu*()> options,
                           QWidget* parent)
    : LazyDockWidget(caption, parent), m_makeCommands(std::move(commands)), m_makeOptions(std::move(options))
{
    setObjectName(QStringLiteral("tool_overview"));
    setProperty("HelpKeyword", QStringLiteral("overview"));
}

QWidget* OutlinePanel::makeContents()
{
    auto* body = new QWidget(this);
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new QToolBar(body);
    m_bar->setObjectName(QStringLiteral("tbOverview"));
    m_bar->setIconSize(QSize(16, 16));
    const QList<QAction*> commands = m_makeCommands ? m_makeCommands() : QList<QAction*>();
    for (QAction* a : commands) {
        if (a)
            m_bar->addAction(a);
        else
            m_bar->addSeparator();
    }
    // A missing factory and one that returns nullptr both leave the bar without the options
    // button.
    if (QMenu* options = m_makeOptions ? m_makeOptions() : nullptr) {
        auto* more = new QToolButton(m_bar);
        more->setObjectName(QStringLiteral("btnoverviewoptions"));
        more->setIcon(lazyStyleIcon(QStyle::SP_FileDialogDetailedView));
        more->setToolTip(options->title());
        more->setMenu(options);
        more->setPopupMode(QToolButton::InstantPopup);
        m_bar->addWidget(more);
    }
    lay->addWidget(m_bar);
    m_pages = new QStackedWidget(body);
    m_pages->setObjectName(QStringLiteral("pgoverview"));
    lay->addWidget(m_pages, 1);
    setWidget(body);
    return body;
}

OutlinePage* OutlinePanel::pageOf(const Document* document) const
{
    // m_pages is still null before the contents are made, so this check must precede the loop.
    if (!contentsMade())
        return nullptr;
    for (int i = 0; i < m_pages->count(); ++i)
        if (auto* page = qobject_cast<OutlinePage*>(m_pages->widget(i)); page && page->document() == document)
            return page;
    return nullptr;
}

OutlinePage* OutlinePanel::currentPage() const
{
    if (!contentsMade())
        return nullptr;
    // With an empty stack currentWidget() is null, and the cast passes that on as nullptr.
    return qobject_cast<OutlinePage*>(m_pages->currentWidget());
}

void OutlinePanel::addPage(OutlinePage* page)
{
    // The stack becomes the page's parent, and the first page added to an empty stack becomes
    // current at once.
    pages()->addWidget(page);
}

void OutlinePanel::removePage(OutlinePage* page)
{
    if (!page || !contentsMade())
        return;
    // removeWidget() only takes the page out of the stack and does not delete it. Deletion waits
    // for the event loop, so a page may be removed from within one of its own signals.
    m_pages->removeWidget(page);
    page->deleteLater();
}

void OutlinePanel::showPage(OutlinePage* page)
{
    if (page)
        pages()->setCurrentWidget(page);
}

void OutlinePanel::closeEvent(QCloseEvent* event)
{
    // hide() sends no close event, so hiding the panel from code does not emit the signal.
    LazyDockWidget::closeEvent(event);
    emit closedByUser();
}
