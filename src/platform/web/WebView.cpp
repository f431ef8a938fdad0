#include "platform/web/WebView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/web/WebEngineModule.h"

namespace {

// The element of the selection as `el`, or a null result when there is none.
const char* const kSelectionElement = "var s = window.getSelection(); if (!s || s.rangeCount === 0) return null;"
                                      "var el = s.getRangeAt(0).commonAncestorContainer;"
                                      "if (el && el.nodeType !== 1) el = el.parentElement;"
                                      "if (!el || el === document.documentElement) return null;";

// Whether this platform's windows switch their surface for a web view (xcb, Wayland): there,
// the first web view in a window makes Qt destroy and recreate the whole native window.
bool windowsSwitchSurface()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

} // namespace

WebView::WebView(QWidget* parent) : WebView(parent, WebEngineModule::shared())
{}

WebView::WebView(QWidget* parent, WebEngineModule& module) : QWidget(parent)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    if (module.load())
        m_engine.reset(module.backend()->createView(this, this));
    if (m_engine) {
        // Above the page, not over it: on xcb the page is a native window that would cover it.
        m_progress = new QProgressBar(this);
        m_progress->setObjectName(QStringLiteral("webLoadProgress"));
        m_progress->setRange(0, 0);
        m_progress->setTextVisible(false);
        m_progress->setFixedHeight(4);
        m_progress->setToolTip(QStringLiteral("Betöltés…"));
        m_progress->setAccessibleName(QStringLiteral("Betöltés…"));
        m_progress->hide();
        lay->addWidget(m_progress);
    }
    if (m_engine && windowsSwitchSurface()) {
        // The engine draws through OpenGL. In a window of its own, embedded here, only that
        // window takes the OpenGL surface: the window holding this view stays as it was made
        // (same native window, no OpenGL driver loaded before the first page). That window has
        // no parent widget: Qt looks for texture-drawing widgets among all the descendants of a
        // window it makes, windows included, and a window made natively before this view came
        // in (a dock of a main window whose children are native) would be flushed through
        // OpenGL on its plain surface and crash. This view deletes it.
        m_host = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        m_host->setObjectName(QStringLiteral("webEngineHost"));
        auto* hostLayout = new QVBoxLayout(m_host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        hostLayout->addWidget(m_engine->widget());
        m_host->setFocusProxy(m_engine->widget());
        // Made now, with the surface the engine needs: made plain, it would be recreated when
        // the engine's first page comes, and the container would lose it.
        module.backend()->prepareSurface(m_host);
        m_host->resize(size()); // sized by the container from now on, never to its own hint
        m_host->winId();
        QWidget* container = QWidget::createWindowContainer(m_host->windowHandle(), this);
        container->setFocusPolicy(Qt::StrongFocus);
        lay->addWidget(container);
        setFocusProxy(container);
        return;
    }
    if (m_engine) {
        lay->addWidget(m_engine->widget());
        setFocusProxy(m_engine->widget());
        return;
    }
    auto* notice = new QLabel(QStringLiteral("A webes előnézet nem érhető el.\n%1").arg(module.errorText()), this);
    notice->setObjectName(QStringLiteral("webEngineMissing"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    lay->addWidget(notice);
}

// The engine's widget goes first, while this view is still whole for its last reports.
WebView::~WebView()
{
    m_engine.reset();
    // The host's native window goes with it, before the container that shows it.
    delete m_host;
}

void WebView::engineLoadStarted()
{
    m_loading = true;
    emit loadStarted();
}

void WebView::engineLoadFinished(bool ok)
{
    m_loading = false;
    m_loadedOnce = true;
    // A load cut short ends without success at another address, or as the earlier page it
    // was (a blank page asked for just before): the asked one still runs.
    const QUrl shown = url();
    const bool earlier = !m_superseded.isEmpty() && shown == m_superseded && m_superseded != m_requested;
    if ((ok && !earlier) || shown == m_requested)
        m_awaiting = false;
    // The renderer answers a script once it has run the loaded page's first frame: the line
    // goes then, unless another first load has begun meanwhile.
    if (!m_awaiting && m_progress && m_progress->isVisibleTo(this))
        runJavaScript(QStringLiteral("0"), [self = QPointer<WebView>(this)](const QVariant&) {
            if (self && !self->m_awaiting)
                self->m_progress->hide();
        });
    emit loadFinished(ok);
}

bool WebView::engineContextMenu(const QPoint& globalPosition)
{
    switch (m_role) {
    case MenuRole::Own:
        return true;
    case MenuRole::Program:
        emit menuRequested(globalPosition);
        break;
    case MenuRole::None:
        break;
    }
    return false;
}

void WebView::open(const QUrl& url)
{
    m_superseded = m_awaiting ? m_requested : QUrl();
    m_requested = url;
    m_awaiting = true;
    if (m_engine) {
        // The first page takes the engine's start (a second or more on a busy machine): until
        // it is drawn the view says it is loading rather than stay white.
        if (m_progress && !m_loadedOnce)
            m_progress->show();
        m_engine->load(url);
        return;
    }
    // Nothing loads: whoever waits for the end hears of the failure.
    QTimer::singleShot(0, this, [this] {
        m_awaiting = false;
        emit loadFinished(false);
    });
}

void WebView::reloadFresh()
{
    m_superseded = QUrl();
    m_requested = url();
    m_awaiting = m_engine != nullptr;
    if (m_engine)
        m_engine->trigger(PageAction::ReloadPastCache);
}

bool WebView::hasDocument() const
{
    const QUrl u = url();
    return m_loadedOnce && !u.isEmpty() && u.toString() != QLatin1String("about:blank");
}

void WebView::blank()
{
    stop();
    open(QUrl(QStringLiteral("about:blank")));
}

QUrl WebView::url() const
{
    return m_engine ? m_engine->url() : QUrl();
}

QString WebView::title() const
{
    return m_engine ? m_engine->title() : QString();
}

void WebView::stop()
{
    if (m_engine)
        m_engine->stop();
}

void WebView::reload()
{
    if (m_engine)
        m_engine->reload();
}

void WebView::back()
{
    if (m_engine)
        m_engine->back();
}

void WebView::forward()
{
    if (m_engine)
        m_engine->forward();
}

void WebView::triggerPageAction(PageAction action)
{
    if (m_engine)
        m_engine->trigger(action);
}

void WebView::setZoomFactor(double factor)
{
    if (m_engine)
        m_engine->setZoomFactor(factor);
}

double WebView::zoomFactor() const
{
    return m_engine ? m_engine->zoomFactor() : 1.0;
}

void WebView::setDefaultTextEncoding(const QString& charset)
{
    if (m_engine)
        m_engine->setDefaultTextEncoding(charset);
}

QImage WebView::snapshot()
{
    return m_engine ? m_engine->snapshot() : grab().toImage();
}

void WebView::runJavaScript(const QString& script, std::function<void(const QVariant&)> done)
{
    if (!m_engine) {
        if (done)
            QTimer::singleShot(0, this, [done] { done(QVariant()); });
        return;
    }
    if (!done) {
        m_engine->runJavaScript(script, {});
        return;
    }
    // The answer comes later: it goes nowhere once this view is gone.
    QPointer<WebView> self(this);
    m_engine->runJavaScript(script, [self, done](const QVariant& r) { done(self ? r : QVariant()); });
}

void WebView::findText(const QString& text, std::function<void(int)> done)
{
    if (!m_engine) {
        if (done)
            QTimer::singleShot(0, this, [done] { done(0); });
        return;
    }
    m_engine->findText(text, std::move(done));
}

void WebView::setDevToolsView(WebView* tools)
{
    m_devTools = tools;
    if (m_engine)
        m_engine->setDevTools(tools ? tools->m_engine.get() : nullptr);
}

bool WebView::showsDevTools() const
{
    return m_engine && m_engine->hasDevTools();
}

void WebView::runForResult(const QString& script, std::function<void(bool, const QString&)> done)
{
    runJavaScript(script, [done](const QVariant& r) {
        if (!done)
            return;
        if (r.isNull() || !r.isValid())
            done(false, QString());
        else
            done(true, r.toString());
    });
}

void WebView::readHtml(HtmlKind kind, std::function<void(bool, const QString&)> done)
{
    const char* what = kind == HtmlKind::Page ? "outerHTML" : kind == HtmlKind::Text ? "innerText" : "innerHTML";
    if (int(kind) < 0 || int(kind) > 2) {
        done(false, QString());
        return;
    }
    runForResult(QStringLiteral("(function(){ if (!document.body) return null;"
                                " var r = document.body; while (r.parentElement) r = r.parentElement;"
                                " return r.%1; })()")
                     .arg(QLatin1String(what)),
                 std::move(done));
}

QPoint WebView::scrollPosition() const
{
    return m_engine ? m_engine->scrollPosition() : QPoint();
}

void WebView::scrollTo(const QPoint& position)
{
    runJavaScript(QStringLiteral("window.scrollTo(%1, %2);").arg(position.x()).arg(position.y()));
}

void WebView::scrollByPixels(int dx, int dy)
{
    runJavaScript(QStringLiteral("window.scrollBy(%1, %2);").arg(dx).arg(dy));
}

void WebView::setDesignMode(bool on)
{
    runJavaScript(QStringLiteral("document.designMode = '%1';").arg(on ? QLatin1String("on") : QLatin1String("off")));
}

void WebView::readSelectionElement(std::function<void(bool, const QString&)> done)
{
    runForResult(QStringLiteral("(function(){ %1 return el.outerHTML; })()").arg(QLatin1String(kSelectionElement)), std::move(done));
}

void WebView::replaceSelectionElement(const QString& html, std::function<void(bool, const QString&)> done)
{
    runForResult(QStringLiteral("(function(){ %1 var old = el.outerHTML; el.outerHTML = %2; return old; })()")
                     .arg(QLatin1String(kSelectionElement), scriptString(html)),
                 std::move(done));
}

QString WebView::scriptString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case 0x2028:
            out += QLatin1String("\\u2028");
            break;
        case 0x2029:
            out += QLatin1String("\\u2029");
            break;
        default:
            out += c;
        }
    }
    return out + QLatin1Char('"');
}

QString WebView::consoleLevelName(int level)
{
    switch (level) {
    case 0:
        return QStringLiteral("info");
    case 1:
        return QStringLiteral("warning");
    default:
        return QStringLiteral("error");
    }
}

QWidget* WebView::progressLine() const
{
    return m_progress;
}
