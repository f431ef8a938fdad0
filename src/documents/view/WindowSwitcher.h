#pragma once
// Ctrl+Tab: the window switcher. Keeps the document tabs in most-recently-used order; with two
// documents it switches at once, with more it shows the list of the others until Ctrl is let go.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QListWidget;
class QTabWidget;
class QWidget;

class WindowSwitcher : public QObject
{
    Q_OBJECT
public:
    WindowSwitcher(QTabWidget* page, QWidget* mainWindow, QObject* parent = nullptr);

    // The tabs, most recently used first, as "caption|index" entries.
    QStringList tabsByRecentUse() const;
    void showOrAdvance();

    bool isSwitcherShown() const;
    QListWidget* switcherList() const { return m_list; }
    // Activates the tab of the switcher's selected line and hides the switcher.
    void activateSelected();
    // The switcher's window ("frmtab"), which the window table creates on first use.
    QWidget* makePopup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tabActivated(int index);
    void ensurePopup();
    void pollModifiers();

    QPointer<QTabWidget> m_page;
    QPointer<QWidget> m_main;
    QList<QPointer<QWidget>> m_mru;   // tab pages, most recent first
    QList<QPointer<QWidget>> m_shown; // pages behind the switcher's lines
    QWidget* m_popup = nullptr;
    QListWidget* m_list = nullptr;
    QTimer m_timer;
};
