#pragma once
// "Ablakok átméretezése": other programs' windows of the desktop, ticked in a list, are tiled
// across the work area side by side or one under the other, and the last arrangement can be
// put back. It speaks to an X11 window manager; Wayland does not let programs place windows.
#include <QList>
#include <QObject>
#include <QPair>
#include <QRect>
#include <QStringList>

#include "platform/X11Windows.h"

class Help;
class QDialog;
class QWidget;

class WindowArranger : public QObject
{
    Q_OBJECT
public:
    explicit WindowArranger(Help& help, QObject* parent = nullptr);

    // The command: `caption` names it, `owner` is the program's main window (ticked first and
    // the screen whose work area is used).
    void run(QWidget* owner, const QString& caption);

    // The panel `pWindows`: the windows in the list `lstwin1` (the owner's ticked), the buttons
    // "Vízszintes" (btn_win1), "Függőleges" (btn_win2) and the restore (btn_win3, enabled while an
    // arrangement is kept) that set `*choice` to 1, 2 or 3 and close it, and the titles of the
    // windows arranged last in `edtwin`.
    QDialog* makeDialog(QWidget* owner, const QString& caption, const QList<X11Windows::Info>& windows, quint32 own, int* choice) const;

    // Tiles the windows into the work area (1 one under the other, 2 side by side), keeping
    // their bounds for a restore.
    void arrange(const QList<quint32>& windows, int mode, const QRect& workArea);
    bool canRestore() const { return !m_previous.isEmpty(); }
    void restore();

private:
    Help& m_help;
    QList<QPair<quint32, QRect>> m_previous;
    QStringList m_previousTitles; // what `edtwin` shows
};
