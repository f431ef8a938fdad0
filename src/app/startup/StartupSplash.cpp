#include "app/startup/StartupSplash.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "core/ProgramFolders.h"

QPixmap StartupSplash::logoPicture()
{
    QPixmap picture(255, 84);
    picture.fill(QColor(0x2B, 0x4C, 0x7E));
    QPainter p(&picture);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(20);
    f.setBold(true);
    p.setFont(f);
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Norvane"));
    return picture;
}

StartupSplash::StartupSplash() = default;

StartupSplash::~StartupSplash()
{
    close();
}

QString StartupSplash::startingText(bool hungarianSystem)
{
    return (hungarianSystem ? QStringLiteral("Indítás") : QStringLiteral("Starting")) + QStringLiteral("...");
}

void StartupSplash::show()
{
    if (m_window)
        return;
    auto* w = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    w->setObjectName(QStringLiteral("frmlogo"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setEnabled(false);
    w->setFixedSize(255, 124);
    // White, with dark blue texts in every state (the window is disabled) and every theme.
    QPalette colours = w->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(0x20, 0x30, 0x40));
    w->setPalette(colours);
    w->setAutoFillBackground(true);
    w->installEventFilter(this);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_logo = new QLabel(w);
    m_logo->setObjectName(QStringLiteral("Image1"));
    m_logo->setPixmap(logoPicture());
    // Developer mode shows no logo: a plain window marks a test build at a glance.
    m_logo->setVisible(!QFile::exists(ProgramFolders::programPath(QStringLiteral("teszt.modi"))));
    layout->addWidget(m_logo);
    auto* version = new QLabel(w);
    version->setObjectName(QStringLiteral("lblver"));
    // Plain texts: a label left to guess the format pulls in the rich-text code to check.
    version->setTextFormat(Qt::PlainText);
    version->setText(QStringLiteral("v") + QCoreApplication::applicationVersion());
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(version);
    m_progress = new QLabel(w);
    m_progress->setObjectName(QStringLiteral("pnlinfo"));
    m_progress->setTextFormat(Qt::PlainText);
    layout->addWidget(m_progress, 1);
    m_progress->setText(QLatin1Char(' ') + startingText(QLocale::system().language() == QLocale::Hungarian) + QLatin1Char(' '));
    m_fade = SplashFade();
    w->setWindowOpacity(m_fade.opacity / 255.0);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
    m_window = w;
    w->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool StartupSplash::eventFilter(QObject* watched, QEvent* event)
{
    // A skin's sheet, set on the application while the splash shows, would put its own colours
    // over the palette's: the splash then takes the same colours by a sheet of its own, which
    // goes before the application's.
    if (event->type() == QEvent::StyleChange && watched == m_window && m_window->styleSheet().isEmpty() && !qApp->styleSheet().isEmpty())
        m_window->setStyleSheet(QStringLiteral("QWidget#frmlogo { background: white; } QLabel { color: #203040; }"));
    return QObject::eventFilter(watched, event);
}

void StartupSplash::showStep(const QString& text)
{
    showProgressText(text, Qt::AlignLeft);
}

void StartupSplash::showProgressText(const QString& text, Qt::Alignment alignment)
{
    if (!m_window || !m_window->isVisible())
        return;
    m_fade.step();
    m_window->setWindowOpacity(m_fade.opacity / 255.0);
    m_progress->setAlignment(alignment | Qt::AlignVCenter);
    m_progress->setText(QLatin1Char(' ') + text + QLatin1Char(' '));
    m_progress->repaint();
}

void StartupSplash::close()
{
    delete m_window.data();
    m_window = nullptr;
    m_logo = nullptr;
    m_progress = nullptr;
}

bool StartupSplash::isVisible() const
{
    return m_window && m_window->isVisible();
}

QString StartupSplash::progressText() const
{
    return m_progress ? m_progress->text().trimmed() : QString();
}

bool StartupSplash::showsLogo() const
{
    return m_logo && !m_logo->isHidden();
}
