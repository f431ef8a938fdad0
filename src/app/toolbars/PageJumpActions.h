#pragma once
// Alt+0 .. Alt+9: jump to document tab 0 .. 9 (while setting 270 is on).
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QTabWidget;
class QWidget;

class PageJumpActions : public QObject
{
    Q_OBJECT
public:
    // The actions are added to `owner` (the main window) so their shortcuts work everywhere in it.
    PageJumpActions(QWidget* owner, QTabWidget* page, QObject* parent = nullptr);

    // 1: make the ten actions (when there are none); 0: free them.
    void setTabJumpActions(int on);
    // Activates tab `tag` when there is one.
    void activateTab(int tag);
    const QList<QAction*>& jumpActions() const { return m_actions; }

signals:
    // A jump activated another tab.
    void jumped();

private:
    QPointer<QWidget> m_owner;
    QPointer<QTabWidget> m_page;
    QList<QAction*> m_actions; // actpagepager
};
