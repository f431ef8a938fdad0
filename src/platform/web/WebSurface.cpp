#include "platform/web/WebSurface.h"

#include <QGuiApplication>
#include <QOpenGLWidget>

void prepareWindowForWebViews(QWidget* window)
{
    const QString platform = QGuiApplication::platformName();
    if (!window || !(platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))))
        return;
    // A widget that draws into a texture, present before the window is created, makes Qt create
    // the window with the surface that web views need. It is never shown.
    auto* surfaceKeeper = new QOpenGLWidget(window);
    surfaceKeeper->setObjectName(QStringLiteral("webSurfaceKeeper"));
    surfaceKeeper->setFixedSize(1, 1);
    surfaceKeeper->hide();
}
