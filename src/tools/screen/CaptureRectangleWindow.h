#pragma once
// The translucent frame that places the screen video's rectangle: dragged with the mouse, sized
// at its edges; Enter or a double click keeps its outer rectangle, Esc cancels.
#include <QDialog>

class QLabel;

class CaptureRectangleWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CaptureRectangleWindow(const QRect& start, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window edges under `pos` (window coordinates) that a drag there resizes.
    Qt::Edges edgesAt(const QPoint& pos) const;
    void startDrag(const QPoint& pos);

    QLabel* m_info = nullptr;
};
