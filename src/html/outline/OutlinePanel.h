#pragma once
// The dockable overview panel "tool_overview": a tool bar of the overview commands above the
// page control "pgoverview", which holds one page per document and shows the active one (its
// pages have no tabs of their own). The tool bar and the page control are made when the panel
// is first shown or a page is added.
#include <QList>
#include <QPointer>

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
    // `commands` go on the tool bar in order (nullptr: a separator); `options` opens from its
    // last button.
    OutlinePanel(const QString& caption, const QList<QAction*>& commands, QMenu* options, QWidget* parent = nullptr);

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
    QList<QPointer<QAction>> m_commands;
    QPointer<QMenu> m_options;
    QToolBar* m_bar = nullptr;
    QStackedWidget* m_pages = nullptr;
    int m_numbers = 0;
};
