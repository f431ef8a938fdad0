#pragma once
// Full-screen view of the main window (F11): hides the menu bar, the general tool bars, the
// palette and the status lines, and brings back what was shown before.
// Closing the program in full screen must store the tool bars as they were before it: the
// close calls storeVisibilityBeforeFullScreen() before the settings are written.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMainWindow;
class QWidget;
class ToolBarManager;

class FullScreenController : public QObject
{
    Q_OBJECT
public:
    // `menuBar` is the menu bar's widget; `fullAction` the checkable full-screen action.
    FullScreenController(QMainWindow* window, ToolBarManager* bars, QWidget* menuBar, QAction* fullAction, QObject* parent = nullptr);

    // Status bar, tip bar and the like: hidden in full screen, shown again after it.
    void setStatusWidgets(const QList<QWidget*>& widgets);

    // The F11 command. `byCode` (the close, other windows) only leaves full screen.
    void toggleFullScreen(bool byCode = false);
    bool isFullScreen() const { return m_on; }
    // "1"/"0" for the menu bar, the general tool bars and the palette before full screen.
    QString rememberedVisibility() const { return m_remembered; }

    // Settings 178 and 154 as they were before full screen (nothing to do outside it).
    void storeVisibilityBeforeFullScreen();

private:
    QMainWindow* m_window;
    ToolBarManager* m_bars;
    QPointer<QWidget> m_menuBar;
    QPointer<QAction> m_fullAction;
    QList<QPointer<QWidget>> m_status;
    QList<bool> m_statusShown;
    QString m_remembered = QStringLiteral("111");
    Qt::WindowStates m_stateBefore;
    bool m_on = false;
};
