#pragma once
// The tip bar "StatusTip": a strip above the status bar that slides in one pixel every 15 ms,
// stays while the tip's time runs and slides out again. While it slides it lies over the
// bottom of the text above it: it has its full room in the layout only while fully shown.
// Panel 0 shows the tip; panel 1 is never seen and keeps the tip's file name (text) and command
// name (hint).
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class QLabel;

class TipBar : public QWidget
{
    Q_OBJECT
public:
    explicit TipBar(QWidget* parent);

    // Puts an entry on the bar (text before the first "|", file after "|$F$", command after
    // "|$A$"); the icon tells whether the tip carries a command.
    void setEntry(const QString& entry);
    QString text() const;
    QString fileName() const { return m_fileName; }
    QString commandName() const { return m_commandName; }
    QString iconName() const { return m_iconName; }
    void clearExtra()
    {
        m_fileName.clear();
        m_commandName.clear();
    }

    // Starts sliding in; `showMs` is how long the tip stays fully shown.
    void start(int fullHeight, int showMs);
    void finishNow(); // ends the fully shown phase early ("do not show again")
    bool busy() const { return m_heightTimer.isActive() || m_showTimer.isActive(); }
    int showInterval() const { return m_showTimer.interval(); }
    int heightTag() const { return m_tag; }
    // The room the layout gives the bar: one pixel while it slides, all of it once fully in.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void hiddenAgain(); // slid out completely: the next tip may come
    void menuRequested(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent*) override;
    // The bar takes the tool-tip colours of the application palette (light or dark theme).
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void takeToolTipColors();
    void heightTick();
    void takeRoom(int h);
    // `h` pixels high, over what lies above the bar's room.
    void overlay(int h);

    QLabel* m_icon;
    QLabel* m_text;
    QString m_fileName, m_commandName, m_iconName;
    QTimer m_showTimer;   // TimerShowTip
    QTimer m_heightTimer; // TimerShowTipHeight
    int m_tag = 0;        // 2 grows, 1 shrinks
    int m_full = 21;
    int m_room = 1;
    int m_slideFrom = 0; // the height sliding out starts from
    QElapsedTimer m_slideClock;
    int m_roomBottom = 0;
};
