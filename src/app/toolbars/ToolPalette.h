#pragma once
// The tool palette ("pcomp"): a page bar ("toolcomppages") with the items "pnl_comp0" to
// "pnl_comp7" over a stack of pages ("pgcomp"). Page 5 holds the user-command tool bar, whose
// icons are loaded on its first visit. Pages with nothing on them offer no item.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QStackedWidget;
class QToolBar;

class ToolPalette : public QWidget
{
    Q_OBJECT
public:
    explicit ToolPalette(QWidget* parent = nullptr);

    static constexpr int PageCount = 8;
    QWidget* pageAt(int index) const;
    QStackedWidget* pageStack() const { return m_pages; }
    QToolBar* pageBar() const { return m_pageBar; }
    QAction* pageItem(int index) const { return m_items.value(index); }

    // Shows the page of the item's Tag (the item's click).
    void showItemPage(QAction* sender);
    // A command of the action table takes the place of the page's item on the page bar; its
    // owner shows the page (showItemPage) when it runs (pnl_comp0 is the first page's).
    void adoptPageItem(int index, QAction* command);

    // A page offers its item only while it holds something to use (page 5: a user command); an
    // empty page's item is hidden. True when no page holds anything.
    void updatePages();
    bool isEmpty() const;

    // The user commands of page 5: "toolbaritem" + row number items of this tool bar.
    void setUserCommandsBar(QToolBar* bar);
    struct UserCommand
    {
        int row = 0;
        QString iconFile; // column 10
        QString program;  // column 1
    };
    // The user commands whose icons page 5 shows; read when that page is first visited. Page
    // 5 offers its item while the tool bar holds a command.
    void setUserCommands(const QList<UserCommand>& rows)
    {
        m_userCommands = rows;
        updatePages();
    }
    bool userIconsLoaded() const { return m_iconsLoaded; }

private:
    void loadUserIcons();
    bool pageHasContent(int index) const;

    QToolBar* m_pageBar = nullptr;
    QStackedWidget* m_pages = nullptr;
    QList<QAction*> m_items;
    QPointer<QToolBar> m_userBar;
    bool m_iconsLoaded = false;
    QList<UserCommand> m_userCommands;
};
