#pragma once
// The dockable overview panel "tool_overview": a tool bar of the overview commands above the
// page control "pgoverview", which holds one page per document and shows the active one (its
// pages have no tabs of their own). The tool bar and the page control are made when the panel
// is first shown or a page is added.
#include <QList>
#include <functional>

#include "core/widgets/LazyDockWidget.h"

class Document;
class OutlinePage;
class QAction;
class QMenu;
class QStackedWidget;
class QToolBar;

class OutlinePanel : public LazyDockWidget
{
    Q_OBJECT
public:
    // The tool bar is made with the contents, when the panel first shows: `commands` then give
    // its buttons in order (nullptr: a separator), `options` the menu its last button opens.
    OutlinePanel(const QString& caption, std::function<QList<QAction*>()> commands, std::function<QMenu*()> options,
                 QWidget* parent = nullptr);

    // Makes the contents.
    QStackedWidget* pages() const
    {
        contents();
        return m_pages;
    }
    OutlinePage* pageOf(const Document* document) const;
    OutlinePage* currentPage() const;
    void addPage(OutlinePage* page);
    void removePage(OutlinePage* page);
    void showPage(OutlinePage* page);
    // The next running number of the pages' controls.
    int nextNumber() { return ++m_numbers; }

signals:
    // Closed by its own button.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    QWidget* makeContents() override;

private:
    std::function<QList<QAction*>()> m_makeCommands;
    std::function<QMenu*()> m_makeOptions;
    QToolBar* m_bar = nullptr;
    QStackedWidget* m_pages = nullptr;
    int m_numbers = 0;
};
