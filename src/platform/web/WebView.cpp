#include "platform/web/WebView.h"
#include "platform/web/WebEngineSetup.h"

#include <QContextMenuEvent>
#include <QPointer>
#include <QVariant>
#include <QWebEnginePage>

namespace {

// A page that hands its script messages to its view.
class ReportingPage : public QWebEnginePage
{
public:
    ReportingPage(WebView* view) : QWebEnginePage(view), m_view(view) {}

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line, const QString& source) override
    {
        if (m_view)
            emit m_view->consoleMessage(int(level), message, line, source);
    }

private:
    QPointer<WebView> m_view;
};

// The element of the selection as `el`, or a null result when there is none.
const char* const kSelectionElement = "var s = window.getSelection(); if (!s || s.rangeCount === 0) return null;"
                                      "var el = s.getRangeAt(0).commonAncestorContainer;"
                                      "if (el && el.nodeType !== 1) el = el.parentElement;"
                                      "if (!el || el === document.documentElement) return null;";

} // namespace

// The shared OpenGL context is made before the engine's view (the first view makes it).
WebView::WebView(QWidget* parent) : QWebEngineView((WebEngineSetup::beforeFirstUse(), parent))
{
    setPage(new ReportingPage(this));
    connect(this, &QWebEngineView::loadStarted, this, [this] { m_loading = true; });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_loading = false;
        m_loadedOnce = true;
        // A load cut short ends without success at another address, or as the earlier page it
        // was (a blank page asked for just before): the asked one still runs.
        const bool earlier = !m_superseded.isEmpty() && url() == m_superseded && m_superseded != m_requested;
        if ((ok && !earlier) || url() == m_requested)
            m_awaiting = false;
    });
}

void WebView::open(const QUrl& url)
{
    m_superseded = m_awaiting ? m_requested : QUrl();
    m_requested = url;
    m_awaiting = true;
    load(url);
}

void WebView::reloadFresh()
{
    m_superseded = QUrl();
    m_requested = url();
    m_awaiting = true;
    page()->triggerAction(QWebEnginePage::ReloadAndBypassCache);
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

void WebView::runForResult(const QString& script, std::function<void(bool, const QString&)> done)
{
    QPointer<WebView> self(this);
    page()->runJavaScript(script, [self, done](const QVariant& r) {
        if (!done)
            return;
        if (!self || r.isNull() || !r.isValid())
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
    return page()->scrollPosition().toPoint();
}

void WebView::scrollTo(const QPoint& position)
{
    page()->runJavaScript(QStringLiteral("window.scrollTo(%1, %2);").arg(position.x()).arg(position.y()));
}

void WebView::scrollByPixels(int dx, int dy)
{
    page()->runJavaScript(QStringLiteral("window.scrollBy(%1, %2);").arg(dx).arg(dy));
}

void WebView::setDesignMode(bool on)
{
    page()->runJavaScript(QStringLiteral("document.designMode = '%1';").arg(on ? QLatin1String("on") : QLatin1String("off")));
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
    case QWebEnginePage::InfoMessageLevel:
        return QStringLiteral("info");
    case QWebEnginePage::WarningMessageLevel:
        return QStringLiteral("warning");
    default:
        return QStringLiteral("error");
    }
}

void WebView::contextMenuEvent(QContextMenuEvent* event)
{
    switch (m_role) {
    case MenuRole::Own:
        QWebEngineView::contextMenuEvent(event);
        return;
    case MenuRole::Program:
        emit menuRequested(event->globalPos());
        break;
    case MenuRole::None:
        break;
    }
    event->accept();
}

QWebEngineView* WebView::createWindow(QWebEnginePage::WebWindowType)
{
    // A link to a new window opens in this view; the program makes no windows of its own for pages.
    return this;
}
