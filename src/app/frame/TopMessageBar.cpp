/*
 * Shows a message in a painted box with an "X" label above it, and turns presses on them into
 * signals. The bar filters the events of both children and of itself, so resizing and clicks are
 * handled together in eventFilter().
 */
#include "app/frame/TopMessageBar.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>

#include "app/frame/PanelStatusBar.h"

TopMessageBar::TopMessageBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TopMessageBar"));
    setProperty("nrvTag", 2);
    setFixedHeight(23);
    m_box = new HighlightBox(this);
    m_box->setObjectName(QStringLiteral("TopMessagePaint"));
    m_box->setCursor(Qt::PointingHandCursor);
    m_box->show();
    m_close = new QLabel(QStringLiteral("X"), this);
    QFont f = m_close->font();
    f.setBold(true);
    f.setPointSize(11);
    m_close->setFont(f);
    m_close->setGeometry(4, 3, 14, 17);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->raise();
    m_box->installEventFilter(this);
    m_close->installEventFilter(this);
    // Filtering its own events lets the bar see its Resize in the same eventFilter() as its
    // children's presses.
    installEventFilter(this);
}

void TopMessageBar::setMessage(const QString& text, int level, int kind)
{
    m_box->text = text;
    m_box->level = level;
    m_kind = kind;
    // Text and level are plain fields of the box, so the repaint has to be asked for here.
    m_box->update();
}

void TopMessageBar::setLevelColors(const QColor colors[3])
{
    // The array arrives as a bare pointer, so the caller must supply three colours.
    for (int i = 0; i < 3; ++i)
        m_box->levelColors[i] = colors[i];
}

void TopMessageBar::setCloseColor(const QColor& c)
{
    QPalette p = m_close->palette();
    p.setColor(QPalette::WindowText, c);
    m_close->setPalette(p);
}

QString TopMessageBar::text() const
{
    return m_box->text;
}
int TopMessageBar::level() const
{
    return m_box->level;
}

bool TopMessageBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Resize) {
        // The box fills the whole bar, so the "X" must stay above it to be seen and to get its own
        // presses.
        m_box->setGeometry(rect());
        m_close->raise();
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_close) {
            emit closeClicked();
            return true;
        }
        if (watched == m_box) {
            emit barClicked(m_kind);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
