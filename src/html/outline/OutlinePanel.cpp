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

OutlinePanel::OutlinePanel(const QString& caption, const QList<QAction*>& commands, QMenu* options, QWidget* parent)
    : LazyDockWidget(caption, parent), m_options(options)
{
    setObjectName(QStringLiteral("tool_overview"));
    setProperty("HelpKeyword", QStringLiteral("overview"));
    // The commands show their pictures in the menus too, before the panel is made.
    // Without an icon theme the style's own pictures stand for the overview's commands.
    static const QHash<QString, QStyle::StandardPixmap> pictures = {
        {QStringLiteral("mioverview1"), QStyle::SP_BrowserReload},
        {QStringLiteral("mi_overview5"), QStyle::SP_ArrowDown},
        {QStringLiteral("mi_overview6"), QStyle::SP_ArrowUp},
        {QStringLiteral("mi_overview2"), QStyle::SP_ArrowRight},
        {QStringLiteral("mi_overview9"), QStyle::SP_FileDialogListView},
    };
    giveStylePictures(commands, pictures);
    for (QAction* a : commands)
        m_commands << a;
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
    for (QAction* a : std::as_const(m_commands)) {
        if (a)
            m_bar->addAction(a);
        else
            m_bar->addSeparator();
    }
    if (m_options) {
        auto* more = new QToolButton(m_bar);
        more->setObjectName(QStringLiteral("btnoverviewoptions"));
        more->setIcon(lazyStyleIcon(QStyle::SP_FileDialogDetailedView));
        more->setToolTip(m_options->title());
        more->setMenu(m_options);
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
    return qobject_cast<OutlinePage*>(m_pages->currentWidget());
}

void OutlinePanel::addPage(OutlinePage* page)
{
    pages()->addWidget(page);
}

void OutlinePanel::removePage(OutlinePage* page)
{
    if (!page || !contentsMade())
        return;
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
    LazyDockWidget::closeEvent(event);
    emit closedByUser();
}
