/*
 * Builds a bar of page items over a stack of pages and ties the two together by the Tag property,
 * which showItemPage() uses as the stack index. m_items holds the present item of each page,
 * either made here or put in by adoptPageItem(). Nothing watches the page layouts, so code that
 * fills a page from outside has to call updatePages() afterwards. The user commands' icons are
 * loaded once, so their rows should be set before page 5 is first visited.
 */
#include "app/toolbars/ToolPalette.h"

#include <QAction>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "utils/TextPlaces.h"

namespace {
// Captions of the pages; page 6 has none.
const char* const kPageCaptions[ToolPalette::PageCount] = {"Szövegkezelés", "Műveletek", "Állománykezelés", "HTML 1", "HTML 2",
                                                           "Felhasználói",  "",          "Összetevők"};
} // namespace

ToolPalette::ToolPalette(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pcomp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pageBar = new QToolBar(this);
    m_pageBar->setObjectName(QStringLiteral("toolcomppages"));
    m_pageBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcomp"));
    for (int i = 0; i < PageCount; ++i) {
        auto* page = new QWidget(m_pages);
        page->setObjectName(QStringLiteral("tscomp%1").arg(i));
        auto* pl = new QHBoxLayout(page);
        pl->setContentsMargins(2, 1, 2, 1);
        m_pages->addWidget(page);
        auto* item = new QAction(QString::fromUtf8(kPageCaptions[i]), this);
        item->setObjectName(QStringLiteral("pnl_comp%1").arg(i));
        item->setProperty("Tag", i);
        item->setCheckable(true);
        // showItemPage() sets the checks with setChecked(), which does not emit triggered(), so it
        // cannot call itself through this connection.
        connect(item, &QAction::triggered, this, [this, item] { showItemPage(item); });
        m_pageBar->addAction(item);
        m_items.append(item);
    }
    layout->addWidget(m_pageBar);
    layout->addWidget(m_pages);
    m_items.first()->setChecked(true);
    // The pages are still empty here, so this hides all the items until content arrives.
    updatePages();
}

void ToolPalette::adoptPageItem(int index, QAction* command)
{
    // The last test matters when the same command is given twice: it would otherwise be deleted
    // below as the old item.
    if (!command || index < 0 || index >= PageCount || m_items.at(index) == command)
        return;
    QAction* old = m_items.at(index);
    // The command takes over the Tag, check, font and visibility of the item it replaces, so the
    // page bar looks unchanged. Its own earlier Tag is lost.
    command->setProperty("Tag", index);
    command->setCheckable(true);
    command->setChecked(old->isChecked());
    command->setFont(old->font());
    command->setVisible(old->isVisible());
    // Inserting before the old item and only then removing it keeps the place on the bar. The old
    // item is deleted afterwards, so pointers to it must not be kept.
    m_pageBar->insertAction(old, command);
    m_pageBar->removeAction(old);
    m_items[index] = command;
    delete old;
}

bool ToolPalette::pageHasContent(int index) const
{
    // The user bar itself sits in this page's layout, so counting layout items would call the page
    // filled even without a command.
    if (index == 5)
        // The commands' own buttons; the button that manages them alone fills no page.
        return m_userBar && std::any_of(m_userBar->actions().cbegin(), m_userBar->actions().cend(), [](const QAction* a) {
                   return a->objectName().startsWith(QLatin1String("toolbaritem"));
               });
    const QWidget* page = pageAt(index);
    return index != 6 && page && page->layout() && page->layout()->count() > 0;
}

void ToolPalette::updatePages()
{
    int firstFilled = -1;
    for (int i = 0; i < PageCount; ++i) {
        const bool filled = pageHasContent(i);
        m_items.at(i)->setVisible(filled);
        if (filled && firstFilled < 0)
            firstFilled = i;
    }
    // A current page that has content stays. If page 0 is current but empty and page 2 is the
    // first filled one, page 2 is shown; if none is filled, nothing changes.
    if (firstFilled >= 0 && !pageHasContent(m_pages->currentIndex()))
        showItemPage(m_items.at(firstFilled));
}

bool ToolPalette::isEmpty() const
{
    for (int i = 0; i < PageCount; ++i)
        if (pageHasContent(i))
            return false;
    return true;
}

QWidget* ToolPalette::pageAt(int index) const
{
    return m_pages->widget(index);
}

void ToolPalette::setUserCommandsBar(QToolBar* bar)
{
    m_userBar = bar;
    if (bar && pageAt(5)) {
        bar->setParent(pageAt(5));
        pageAt(5)->layout()->addWidget(bar);
    }
    updatePages();
}

void ToolPalette::loadUserIcons()
{
    const QList<UserCommand>& rows = m_userCommands;
    // These early returns leave m_iconsLoaded false, so a visit made before the bar or the rows
    // exist is tried again later.
    if (m_iconsLoaded || !m_userBar || rows.isEmpty())
        return;
    const QString caption = u'"' + m_items.at(5)->text() + u'"';
    nrv::messages().showInfo(fillPlaces(nrv::texts().general(195), caption), MessageLevel::Plain);
    QFileIconProvider provider;
    const QIcon fallback = QIcon::fromTheme(QStringLiteral("system-run"));
    const auto items = m_userBar->actions();
    for (const UserCommand& row : rows) {
        // Rows and buttons are paired by name: row 3 looks for "toolbaritem3", and a row without a
        // button is skipped.
        const QString name = QStringLiteral("toolbaritem%1").arg(row.row);
        QAction* item = nullptr;
        for (QAction* a : items)
            if (a->objectName() == name)
                item = a;
        if (!item)
            continue;
        QIcon icon;
        if (!row.iconFile.isEmpty() && QFileInfo(row.iconFile).isFile())
            icon = QIcon(row.iconFile);
        // The command's own icon file comes first, then the icon the system gives its program,
        // then the theme icon.
        if (icon.isNull()) {
            icon = fallback;
            QString program = row.program;
            // A bare program name is searched on the PATH; if that finds nothing the string
            // becomes empty and the theme icon stays.
            if (!program.isEmpty() && !QFileInfo(program).exists())
                program = QStandardPaths::findExecutable(program);
            if (!program.isEmpty() && QFileInfo(program).exists()) {
                const QIcon shell = provider.icon(QFileInfo(program));
                if (!shell.isNull())
                    icon = shell;
            }
        }
        item->setIcon(icon);
    }
    m_iconsLoaded = true;
    m_userBar->setProperty("Tag", 1);
    m_userBar->adjustSize();
    nrv::messages().showInfo(QString(), MessageLevel::Plain);
}

void ToolPalette::showItemPage(QAction* sender)
{
    if (!sender)
        return;
    const int t = sender->property("Tag").toInt();
    if (t == 5 && !m_iconsLoaded)
        loadUserIcons();
    if (t >= 0 && t < m_pages->count())
        m_pages->setCurrentIndex(t);
    // The items are not in an exclusive group, so the others are cleared by hand. A click also
    // toggles the item itself, and the setChecked(true) below keeps a second click on the current
    // page from unchecking it.
    for (QAction* item : std::as_const(m_items)) {
        item->setChecked(false);
        QFont f = item->font();
        f.setUnderline(false);
        item->setFont(f);
    }
    sender->setChecked(true);
    QFont f = sender->font();
    f.setUnderline(true);
    sender->setFont(f);
}
