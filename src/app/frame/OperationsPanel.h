#pragma once
// The running operations on the status bar's operations panel: the caption and progress of the
// newest one and how many more run; a click lists them and a chosen one is asked to stop.
#include <QObject>

class Operations;
class PanelStatusBar;

class OperationsPanel : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPanel = 5;
    OperationsPanel(Operations& operations, PanelStatusBar* bar, QObject* parent = nullptr);

    // The panel's text for the list now: empty when nothing runs.
    QString text() const;

private:
    void refresh();
    void showMenu();

    Operations& m_operations;
    PanelStatusBar* m_bar;
};
