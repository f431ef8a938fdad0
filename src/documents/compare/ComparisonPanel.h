#pragma once
// The comparison panel ("Tartalom összehasonlítás", docked at the bottom): three tool bars (the
// left side's sources, the commands, the right side's sources) over the page control of result
// pages. One result page exists at a time. The panel owns the threads its pages work on and
// waits for them when it goes.
#include <QThreadPool>

#include "core/widgets/LazyDockWidget.h"
#include "documents/compare/ComparisonState.h"

class ActionRegistry;
class ComparisonPage;
class QHBoxLayout;
class QMainWindow;
class QTabWidget;
class QToolBar;

class ComparisonPanel : public LazyDockWidget
{
    Q_OBJECT
public:
    // The tool bars hold the registry's comparison commands. With a window, the panel docks at
    // its bottom, hidden.
    ComparisonPanel(ActionRegistry& actions, QMainWindow* window);
    ~ComparisonPanel() override;

    // The page control and the tool bars make the panel's contents, else made when it first shows.
    QTabWidget* pages() const;
    // The active result page; nullptr without one.
    ComparisonPage* page() const;
    // The result page, made (and activated) when there is none.
    ComparisonPage* ensurePage();
    // Frees a page (nullptr: the active one); the page control hides when none is left.
    // False when there was nothing to free.
    bool freePage(ComparisonPage* page = nullptr);
    // Every page goes, their work cancelled; then the threads are waited for (shutdown).
    void freeAll();
    QThreadPool& pool() { return m_pool; }
    QToolBar* toolBar(int index) const;

signals:
    // The user closed the panel.
    void closedByUser();
    // A result page was made; the commands connect to it.
    void pageCreated(ComparisonPage* page);
    // Right click on a page tab, which became the current page: its menu (close, refresh).
    void tabMenuRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QWidget* makeContents() override;

private:
    void showTabMenu(const QPoint& position);

    ActionRegistry& m_actions;
    QTabWidget* m_pages = nullptr;
    QList<QToolBar*> m_bars;        // the left side's, the commands', the right side's
    QHBoxLayout* m_barRows[2] = {}; // the bars' row, and the commands' own row when narrow
    QThreadPool m_pool;
    bool m_sized = false;
};
