#include "app/frame/TipBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>

#include <algorithm>

TipBar::TipBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusTip"));
    setAutoFillBackground(true);
    takeToolTipColors();
    qApp->installEventFilter(this);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(4, 0, 4, 0);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(16, 16);
    m_text = new QLabel(this);
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lay->addWidget(m_icon);
    lay->addWidget(m_text, 1);
    // Its height is its own (see sizeHint), never the labels' least.
    lay->setSizeConstraint(QLayout::SetNoConstraint);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(width(), 1);
    hide();
    m_showTimer.setSingleShot(true);
    m_heightTimer.setInterval(15);
    connect(&m_showTimer, &QTimer::timeout, this, &TipBar::finishNow);
    connect(&m_heightTimer, &QTimer::timeout, this, &TipBar::heightTick);
}

void TipBar::takeToolTipColors()
{
    const QPalette app = QApplication::palette();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, app.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, app.color(QPalette::ToolTipText));
    setPalette(pal);
}

bool TipBar::eventFilter(QObject* watched, QEvent* e)
{
    // The application announces a new palette (light or dark theme) to itself.
    if (watched == qApp && e->type() == QEvent::ApplicationPaletteChange)
        takeToolTipColors();
    return QWidget::eventFilter(watched, e);
}

void TipBar::setEntry(const QString& entry)
{
    m_fileName.clear();
    m_commandName.clear();
    m_iconName = QStringLiteral("dialog-information");
    const int bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        m_text->setText(entry);
    } else {
        m_text->setText(entry.left(bar));
        const int f = entry.indexOf(QStringLiteral("|$F$"));
        if (f >= 0)
            m_fileName = entry.mid(f + 4).section(QLatin1Char('|'), 0, 0);
        const int a = entry.indexOf(QStringLiteral("|$A$"));
        if (a >= 0) {
            m_commandName = entry.mid(a + 4).section(QLatin1Char('|'), 0, 0);
            m_iconName = QStringLiteral("system-run");
        }
    }
    m_icon->setPixmap(QIcon::fromTheme(m_iconName).pixmap(16, 16));
    m_text->setToolTip(m_text->text());
}

QString TipBar::text() const
{
    return m_text->text();
}

QSize TipBar::sizeHint() const
{
    return {QWidget::sizeHint().width(), m_room};
}

QSize TipBar::minimumSizeHint() const
{
    return {0, m_room};
}

void TipBar::start(int fullHeight, int showMs)
{
    m_full = fullHeight;
    m_showTimer.setInterval(showMs);
    show();
    takeRoom(1);
    m_tag = 2;
    m_slideClock.start();
    m_heightTimer.start();
}

void TipBar::finishNow()
{
    m_showTimer.stop();
    m_tag = 1;
    // Out of the layout at once: the text above takes its room back in one step, and the bar
    // slides out over it.
    m_slideFrom = height();
    takeRoom(1);
    overlay(m_slideFrom);
    m_slideClock.start();
    m_heightTimer.start();
}

void TipBar::takeRoom(int h)
{
    m_room = h;
    updateGeometry();
    if (QWidget* host = parentWidget(); host && host->layout())
        host->layout()->activate();
    else
        resize(width(), h);
    m_roomBottom = geometry().bottom();
}

void TipBar::overlay(int h)
{
    // Over the bottom of what lies above the bar's room, its lower edge kept: resized within the
    // layout, the bar would resize (and repaint) the whole editor above it at every step.
    raise();
    setGeometry(x(), m_roomBottom - h + 1, width(), h);
}

void TipBar::heightTick()
{
    // A pixel for every 15 ms gone by, not for every tick: ticks held back by a busy window
    // (a big file filled in slices) do not make the slide last longer.
    const int steps = std::max<int>(1, int(m_slideClock.elapsed() / m_heightTimer.interval()));
    if (m_tag == 1) {
        if (m_slideFrom - steps >= 1) {
            overlay(m_slideFrom - steps);
            return;
        }
        clearExtra();
        hide();
        m_heightTimer.stop();
        emit hiddenAgain();
    } else if (m_tag == 2) {
        show();
        if (height() < m_full) {
            overlay(std::min(m_full, 1 + steps));
            if (height() < m_full)
                return;
        }
        // Fully in: the bar takes its room in the layout, and the editor above gives it up once.
        takeRoom(m_full);
        m_heightTimer.stop();
        m_showTimer.start();
    }
}

void TipBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton)
        emit menuRequested(e->globalPosition().toPoint());
}
