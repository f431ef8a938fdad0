#pragma once
// The dockable overview panel "tool_overview": a tool bar of the overview commands above the
// page control "pgoverview", which holds one page per document and shows the active one (its
// pages have no tabs of their own).
#include <QDockWidget>
#include <QList>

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

    QStackedWidget* pages() const { return m_pages; }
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

private:
    QToolBar* m_bar;
    QStackedWidget* m_pages;
    int m_numbers = 0;
};
