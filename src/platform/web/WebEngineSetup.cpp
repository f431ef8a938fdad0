#include "platform/web/WebEngineSetup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <unistd.h>

// Qt's own hooks for the context every shared OpenGL context shares with; the web engine
// declares and uses them the same way.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {
// Stands in as the shared context while the application object is made, so that neither Qt nor
// the web engine makes the real one at start-up. Never created, never drawn with.
QOpenGLContext* g_placeholder = nullptr;

void holdBackSharedContext()
{
    if (!qt_gl_global_share_context()) {
        g_placeholder = new QOpenGLContext;
        qt_gl_set_global_share_context(g_placeholder);
    }
}
} // namespace

namespace WebEngineSetup {

void beforeApplication()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The application object runs its start-up routines newest first: this one runs before the
    // engine's, which would otherwise make the shared context (and load OpenGL) at every start.
    qAddPreRoutine(holdBackSharedContext);
    // Chromium refuses to start its sandbox as root; a root session gets none rather than no preview.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void afterApplication()
{
    if (g_placeholder && qt_gl_global_share_context() == g_placeholder) {
        qt_gl_set_global_share_context(nullptr);
        delete g_placeholder;
        g_placeholder = nullptr;
    }
}

void beforeFirstUse()
{
    afterApplication();
    if (qt_gl_global_share_context() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed, [context] {
        if (qt_gl_global_share_context() == context)
            qt_gl_set_global_share_context(nullptr);
    });
}

} // namespace WebEngineSetup
