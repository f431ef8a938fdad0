#include "app/frame/TipBar.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>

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
    setFixedHeight(1);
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

void TipBar::start(int fullHeight, int showMs)
{
    m_full = fullHeight;
    m_showTimer.setInterval(showMs);
    setFixedHeight(1);
    show();
    m_tag = 2;
    m_heightTimer.start();
}

void TipBar::finishNow()
{
    m_showTimer.stop();
    m_tag = 1;
    m_heightTimer.start();
}

void TipBar::heightTick()
{
    if (m_tag == 1) {
        if (height() > 1) {
            setFixedHeight(height() - 1);
            return;
        }
        clearExtra();
        hide();
        m_heightTimer.stop();
        emit hiddenAgain();
    } else if (m_tag == 2) {
        show();
        if (height() < m_full) {
            setFixedHeight(height() + 1);
            return;
        }
        m_heightTimer.stop();
        m_showTimer.start();
    }
}

void TipBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton)
        emit menuRequested(e->globalPosition().toPoint());
}
