/*
 * Adapts a Qt WebEngine view to the engine interface the program uses: commands go down to the
 * page, and page signals come back through the ViewEvents pointer. A request for a new window
 * takes a longer path. ReportingPage answers it with a short-lived WindowRequestPage, which
 * catches the address of its first main-frame navigation and queues windowRequested() on the view.
 * There the program may take the address, or else it loads in this same view.
 */
#include "platform/web/module/EngineWebView.h"

#include <QContextMenuEvent>
#include <QPointer>
#include <QOpenGLWidget>
#include <QQuickWidget>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace {

// A page that hands its script messages to its view.
class ReportingPage : public QWebEnginePage
{
public:
    explicit ReportingPage(EngineWebView* view) : QWebEnginePage(view), m_view(view) {}

protected:
    // The level is passed on as Qt's own number (0 info, 1 warning, 2 error), the numbering
    // WebView::consoleLevelName() reads.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line, const QString& source) override
    {
        if (webengine::ViewEvents* events = m_view->events())
            events->engineConsoleMessage(int(level), message, line, source);
    }

    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    EngineWebView* m_view;
};

// The page made for a new-window request: it learns the address from its first navigation,
// hands it to the view and goes, loading nothing itself.
class WindowRequestPage : public QWebEnginePage
{
public:
    // Uses the profile of the view's current page, and has the view as parent so that a request
    // that never navigates still goes when the view does.
    WindowRequestPage(EngineWebView* view, webengine::WindowKind kind)
        : QWebEnginePage(view->page()->profile(), view), m_view(view), m_kind(kind)
    {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        // A subframe is refused without using up the one request, which waits for the main frame's
        // address.
        if (!isMainFrame)
            return false;
        if (!m_asked) {
            // deleteLater() acts only once control is back in the event loop, so another
            // navigation can still arrive here; the flag keeps it from being reported twice.
            m_asked = true;
            // The queued call may run after this page is deleted, so it carries copies and never
            // touches the page's members.
            const QUrl address = url;
            QPointer<EngineWebView> view = m_view;
            const webengine::WindowKind kind = m_kind;
            // Not inside the engine's call: the program may open windows or block on a question.
            QMetaObject::invokeMethod(
                view.data(),
                [view, address, kind] {
                    if (view)
                        view->windowRequested(address, kind);
                },
                Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    EngineWebView* m_view;
    webengine::WindowKind m_kind;
    bool m_asked = false;
};

webengine::WindowKind kindOf(QWebEnginePage::WebWindowType type)
{
    switch (type) {
    case QWebEnginePage::WebBrowserBackgroundTab:
        return webengine::WindowKind::BackgroundTab;
    case QWebEnginePage::WebBrowserWindow:
        return webengine::WindowKind::Window;
    case QWebEnginePage::WebDialog:
        return webengine::WindowKind::Dialog;
    case QWebEnginePage::WebBrowserTab:
        break;
    }
    return webengine::WindowKind::Tab;
}

QWebEnginePage* ReportingPage::createWindow(WebWindowType type)
{
    return new WindowRequestPage(m_view, kindOf(type));
}

} // namespace

EngineWebView::EngineWebView(QWidget* parent, webengine::ViewEvents* events) : QWebEngineView(parent), m_events(events)
{
    // Must come before the linkHovered connection below, which is made on page() and would
    // otherwise be tied to the page this one replaces.
    setPage(new ReportingPage(this));
    connect(this, &QWebEngineView::loadStarted, this, [this] {
        if (m_events)
            m_events->engineLoadStarted();
    });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (m_events)
            m_events->engineLoadFinished(ok);
    });
    connect(this, &QWebEngineView::urlChanged, this, [this](const QUrl& u) {
        if (m_events)
            m_events->engineUrlChanged(u);
    });
    connect(this, &QWebEngineView::titleChanged, this, [this](const QString& t) {
        if (m_events)
            m_events->engineTitleChanged(t);
    });
    connect(page(), &QWebEnginePage::linkHovered, this, [this](const QString& link) {
        if (m_events)
            m_events->engineLinkHovered(link);
    });
}

EngineWebView::~EngineWebView()
{
    // The base class and child objects are torn down after this body; with the pointer cleared,
    // the handlers that test it stay silent.
    m_events = nullptr;
}

void EngineWebView::trigger(webengine::PageAction action)
{
    switch (action) {
    case webengine::PageAction::Undo:
        triggerPageAction(QWebEnginePage::Undo);
        break;
    case webengine::PageAction::Redo:
        triggerPageAction(QWebEnginePage::Redo);
        break;
    case webengine::PageAction::Paste:
        triggerPageAction(QWebEnginePage::Paste);
        break;
    case webengine::PageAction::ReloadPastCache:
        triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
        break;
    }
}

QPoint EngineWebView::scrollPosition() const
{
    // Rounds to the nearest whole pixel: 10.6 becomes 11.
    return page()->scrollPosition().toPoint();
}

void EngineWebView::runJavaScript(const QString& script, std::function<void(const QVariant&)> done)
{
    // An empty function must not be wrapped, since calling it would throw when the result arrives.
    if (done)
        page()->runJavaScript(script, [done](const QVariant& r) { done(r); });
    else
        page()->runJavaScript(script);
}

void EngineWebView::findText(const QString& text, std::function<void(int)> done)
{
    QWebEngineView::findText(text, {}, [done](const QWebEngineFindTextResult& r) {
        if (done)
            done(r.numberOfMatches());
    });
}

void EngineWebView::setDefaultTextEncoding(const QString& charset)
{
    settings()->setDefaultTextEncoding(charset);
}

void EngineWebView::setDevTools(webengine::EngineView* tools)
{
    // The cast is unchecked: `tools` must be an EngineWebView. Null detaches the developer tools.
    auto* view = tools ? static_cast<EngineWebView*>(tools) : nullptr;
    page()->setDevToolsPage(view ? view->page() : nullptr);
}

bool EngineWebView::hasDevTools() const
{
    return page()->devToolsPage() != nullptr;
}

void EngineWebView::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_events && m_events->engineContextMenu(event->globalPos())) {
        QWebEngineView::contextMenuEvent(event);
        return;
    }
    // Accepted even though no engine menu opens, so that the right click does not travel on to the
    // parent widgets.
    event->accept();
}

QWebEngineView* EngineWebView::createWindow(QWebEnginePage::WebWindowType)
{
    // Not reached: the page makes its own pages for new windows.
    return this;
}

void EngineWebView::windowRequested(const QUrl& url, webengine::WindowKind kind)
{
    if (!url.isValid() || url.isEmpty())
        return;
    if (m_events && m_events->engineWindowRequested(url, kind))
        return;
    // Nobody took the address, so it replaces the page shown here.
    QWebEngineView::load(url);
}

QImage EngineWebView::snapshot()
{
    // The page is drawn by a child of the view on a surface of its own: grabbing the view
    // itself gives only its background.
    for (QWidget* child : findChildren<QWidget*>()) {
        // The first child of either kind decides the picture; the plain grab below is left for a
        // view that has neither.
        if (auto* quick = qobject_cast<QQuickWidget*>(child))
            return quick->grabFramebuffer();
        if (auto* gl = qobject_cast<QOpenGLWidget*>(child))
            return gl->grabFramebuffer();
    }
    return grab().toImage();
}
