#pragma once
// The dockable overview panel "tool_overview": a tool bar of the overview commands above the
// page control "pgoverview", which holds one page per document and shows the active one (its
// pages have no tabs of their own). The tool bar and the page control are made when the panel
// is first shown or a page is added.
#include <QDockWidget>
#include <QList>
#include <QPointer>

#include "core/widgets/MadeOnFirstUse.h"

class Document;
class OutlinePage;
class QAction;
class QMenu;
class QStackedWidget;
class QToolBar;

class OutlinePanel : public QDockWidget
{
    Q_OBJECT
public:
    // `commands` go on the tool bar in order (nullptr: a separator); `options` opens from its
    // last button.
    OutlinePanel(const QString& caption, const QList<QAction*>& commands, QMenu* options, QWidget* parent = nullptr);

    // Makes the contents.
    QStackedWidget* pages() const
    {
        m_body.get();
        return m_pages;
    }
    bool contentsMade() const { return m_body.made(); }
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
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeBody();

    QList<QPointer<QAction>> m_commands;
    QPointer<QMenu> m_options;
    MadeOnFirstUse<QWidget> m_body;
    QToolBar* m_bar = nullptr;
    QStackedWidget* m_pages = nullptr;
    int m_numbers = 0;
};
