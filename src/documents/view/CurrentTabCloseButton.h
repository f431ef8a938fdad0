#pragma once
// The one close button of a tab page, on the tab in front. A button on every tab is a widget per
// tab that the bar moves whenever a tab comes or goes: with thousands of tabs open, each new tab
// moved thousands of buttons. A click asks the page to close the tab, as the bar's own buttons do.
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QTabWidget;

class CurrentTabCloseButton : public QObject
{
    Q_OBJECT
public:
    // Takes the page's own close buttons away.
    explicit CurrentTabCloseButton(QTabWidget* page);

private:
    void follow();

    QPointer<QTabWidget> m_page;
    QPointer<QAbstractButton> m_button;
    QPointer<QWidget> m_on; // the tab's page the button sits on
};
