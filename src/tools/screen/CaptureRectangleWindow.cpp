/*
 * Lets the user place a rectangle by moving and sizing a frameless, half-transparent dialog over
 * the screen. A left press goes to startDrag(), which asks edgesAt() where the pointer is and
 * hands the move or resize to the window system. The label covers the middle, so eventFilter()
 * treats its presses and double clicks as the window's own. The caller runs the dialog and reads
 * its geometry after it was accepted.
 */
#include "tools/screen/CaptureRectangleWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QVBoxLayout>
#include <QWindow>

#include "core/TextTables.h"

namespace {
constexpr int kGrip = 8; // the width of the band along each edge that sizes the window
}

CaptureRectangleWindow::CaptureRectangleWindow(const QRect& start, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmscreenshotcb"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowOpacity(160.0 / 255.0);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
    setPalette(pal);
    // Without tracking, move events come only while a button is held and the cursor shape would
    // not follow the pointer. The label needs it too.
    setMouseTracking(true);
    setMinimumSize(40, 30);
    m_info = new QLabel(nrv::texts().general(75), this);
    m_info->setObjectName(QStringLiteral("pnlinfo"));
    m_info->setWordWrap(true);
    m_info->setAlignment(Qt::AlignCenter);
    QFont font = m_info->font();
    font.setPixelSize(16);
    m_info->setFont(font);
    m_info->setMouseTracking(true);
    m_info->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    // The margins equal the grip band, so the label never covers an edge and presses there reach
    // the window itself.
    layout->setContentsMargins(kGrip, kGrip, kGrip, kGrip);
    layout->addWidget(m_info, 0, Qt::AlignTop);
    setGeometry(start);
}

// In a window 100 wide, x 0 to 7 is the left band and 92 to 99 the right one. A corner gives two
// edges. The minimum size of 40 by 30 keeps opposite bands of 8 apart.
Qt::Edges CaptureRectangleWindow::edgesAt(const QPoint& pos) const
{
    Qt::Edges edges;
    if (pos.x() < kGrip)
        edges |= Qt::LeftEdge;
    if (pos.x() >= width() - kGrip)
        edges |= Qt::RightEdge;
    if (pos.y() < kGrip)
        edges |= Qt::TopEdge;
    if (pos.y() >= height() - kGrip)
        edges |= Qt::BottomEdge;
    return edges;
}

void CaptureRectangleWindow::startDrag(const QPoint& pos)
{
    // The handle is null until the native window exists; there is nothing to drag then.
    QWindow* w = windowHandle();
    if (!w)
        return;
    const Qt::Edges edges = edgesAt(pos);
    if (edges)
        w->startSystemResize(edges);
    else
        w->startSystemMove();
}

void CaptureRectangleWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CaptureRectangleWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        startDrag(event->position().toPoint());
}

void CaptureRectangleWindow::mouseMoveEvent(QMouseEvent* event)
{
    // Two edges are tested before one, otherwise a corner would get the cursor of a plain side.
    const Qt::Edges edges = edgesAt(event->position().toPoint());
    if ((edges & Qt::LeftEdge && edges & Qt::TopEdge) || (edges & Qt::RightEdge && edges & Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if ((edges & Qt::RightEdge && edges & Qt::TopEdge) || (edges & Qt::LeftEdge && edges & Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        setCursor(Qt::SizeVerCursor);
    else
        setCursor(Qt::SizeAllCursor);
}

void CaptureRectangleWindow::mouseDoubleClickEvent(QMouseEvent*)
{
    accept();
}

bool CaptureRectangleWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The help text moves the window as the window itself does.
    if (watched == m_info) {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // edgesAt() works in window coordinates, so the label's position is mapped first.
            // Returning true keeps the press from going on to the window and starting a second
            // drag.
            startDrag(m_info->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint()));
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
