// The module's entry: registers the program's private scheme before the engine's context exists
// and makes the views.
#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

#include "platform/web/WebEngineBackend.h"
#include "platform/web/module/EngineWebView.h"
#include "platform/web/module/PageSchemeHandler.h"

namespace {

class EngineBackend : public webengine::Backend
{
public:
    void start(const QByteArray& scheme, const webengine::PageRequests* pages) override
    {
        // The engine takes schemes until its context is made, which the first profile or page
        // does: nothing of the engine has been made before this call.
        QWebEngineUrlScheme s(scheme);
        s.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        s.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed
                   | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(s);
        QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(scheme, new PageSchemeHandler(pages, QCoreApplication::instance()));
    }

    webengine::EngineView* createView(QWidget* parent, webengine::ViewEvents* events) override { return new EngineWebView(parent, events); }

    void prepareSurface(QWidget* window) override
    {
        const QString platform = QGuiApplication::platformName();
        if (!window || !(platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))))
            return;
        // A widget that draws into a texture, present before the window is created, makes Qt
        // create the window with the surface that web views need. It is never shown.
        auto* surfaceKeeper = new QOpenGLWidget(window);
        surfaceKeeper->setObjectName(QStringLiteral("webSurfaceKeeper"));
        surfaceKeeper->setFixedSize(1, 1);
        surfaceKeeper->hide();
    }
};

} // namespace

extern "C" Q_DECL_EXPORT webengine::Backend* norvaneWebEngineBackend(int interfaceVersion)
{
    if (interfaceVersion != webengine::kInterfaceVersion)
        return nullptr;
    static EngineBackend backend;
    return &backend;
}
