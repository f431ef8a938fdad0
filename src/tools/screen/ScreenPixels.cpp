#include "tools/screen/ScreenPixels.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "platform/X11Windows.h"

namespace screenPixels {

QString unavailableReason()
{
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        return QStringLiteral("Wayland alatt a program nem olvashatja a képernyő képpontjait; "
                              "ez a funkció csak X11 munkamenetben érhető el.");
    if (!QGuiApplication::primaryScreen())
        return QStringLiteral("Nincs elérhető képernyő.");
    return {};
}

QRect desktopGeometry()
{
    QRect all;
    for (QScreen* s : QGuiApplication::screens())
        all = all.united(s->geometry());
    return all;
}

QImage grab(const QRect& area)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    const QRect wanted = area.isNull() ? desktopGeometry() : area;
    // Window 0 is the root window: one grab covers every screen of the X display.
    const QPixmap shot = primary->grabWindow(0, wanted.x(), wanted.y(), wanted.width(), wanted.height());
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

QColor pixel(const QPoint& globalPosition)
{
    const QImage one = grab(QRect(globalPosition, QSize(1, 1)));
    return one.isNull() ? QColor() : one.pixelColor(0, 0);
}

QRect activeWindowFrame()
{
    // The window manager names the active window of any program; without one (or off X11) the
    // program's own focused window is what is known.
    if (const quint32 id = X11Windows::activeWindow()) {
        const QRect frame = X11Windows::geometry(id);
        if (!frame.isEmpty())
            return frame;
    }
    if (QWindow* w = QGuiApplication::focusWindow())
        return w->frameGeometry();
    return {};
}

} // namespace screenPixels
