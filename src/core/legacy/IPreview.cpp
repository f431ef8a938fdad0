/*
 * Supplies the default splash window, update-day record and first-run window. The splash calls
 * share m_splash, which is null unless a splash exists, so progress text and freeing are harmless
 * without one.
 */
#include "core/legacy/IPreview.h"

#include <QDate>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QSplashScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "core/Services.h"

void IPreview::showSplash()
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
    // Centring in the upper 120 of 160 pixels leaves the bottom strip for the text of ShowLoading.
    p.drawText(picture.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("Norvane"));
    // The painter must let go of the pixmap before it is copied into the splash window.
    p.end();
    m_splash = new QSplashScreen(picture);
    m_splash->show();
    // Lets the splash paint before the event loop runs; user input stays queued meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void IPreview::ShowLoading(const QString& text)
{
    if (m_splash)
        m_splash->showMessage(text, Qt::AlignBottom | Qt::AlignHCenter, Qt::white);
}

bool IPreview::splashVisible() const
{
    return m_splash && m_splash->isVisible();
}

void IPreview::freeSplash()
{
    delete m_splash;
    // Allows a later showSplash to build a new one and a second free to do nothing.
    m_splash = nullptr;
}

void IPreview::mi_testing3Execute()
{
    // Only the day is recorded until the update service exists, so the check runs once a day.
    nrv::settings().OBS(451, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

QWidget* IPreview::createFirstRunWindow(QWidget* owner)
{
    // A dialog-class window, so that skins paint its background under their label colours.
    auto* w = new QDialog(owner, Qt::Window);
    w->setObjectName(QStringLiteral("frmfirstrun"));
    // Closing deletes the window, so a caller must not use the pointer afterwards.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("Norvane"));
    auto* lay = new QVBoxLayout(w);
    auto* text = new QLabel(QStringLiteral("Üdvözöl a Norvane!"), w);
    text->setWordWrap(true);
    lay->addWidget(text);
    w->resize(300, 400);
    return w;
}

