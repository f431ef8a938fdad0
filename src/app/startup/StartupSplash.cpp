#include "app/startup/StartupSplash.h"

#include <QApplication>
#include <QPainter>
#include <QSplashScreen>

StartupSplash::StartupSplash() = default;

StartupSplash::~StartupSplash()
{
    close();
}

void StartupSplash::show()
{
    if (m_splash)
        return;
    QPixmap picture(360, 160);
    picture.fill(QColor(0x2B, 0x4C, 0x7E));
    QPainter p(&picture);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(picture.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("Norvane"));
    p.end();
    m_splash = new QSplashScreen(picture);
    m_splash->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StartupSplash::showStep(const QString& text)
{
    if (m_splash && m_splash->isVisible())
        m_splash->showMessage(text, Qt::AlignBottom | Qt::AlignHCenter, Qt::white);
}

void StartupSplash::close()
{
    delete m_splash;
    m_splash = nullptr;
}

bool StartupSplash::isVisible() const
{
    return m_splash && m_splash->isVisible();
}
