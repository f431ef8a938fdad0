#pragma once
// "Ablakok átméretezése": other programs' windows of the desktop, ticked in a list, are tiled
// across the work area side by side or one under the other, and the last arrangement can be
// put back. It speaks to an X11 window manager; Wayland does not let programs place windows.
#include <QList>
#include <QObject>
#include <QPair>
#include <QRect>

class Help;
class QWidget;

class WindowArranger : public QObject
{
    Q_OBJECT
public:
    explicit WindowArranger(Help& help, QObject* parent = nullptr);

    // The command: `caption` names it, `owner` is the program's main window (ticked first and
    // the screen whose work area is used).
    void run(QWidget* owner, const QString& caption);

    // Tiles the windows into the work area (1 one under the other, 2 side by side), keeping
    // their bounds for a restore.
    void arrange(const QList<quint32>& windows, int mode, const QRect& workArea);
    bool canRestore() const { return !m_previous.isEmpty(); }
    void restore();

private:
    Help& m_help;
    QList<QPair<quint32, QRect>> m_previous;
};
