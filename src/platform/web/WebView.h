#pragma once
// A browser view of the program: a page of the web engine (loaded on first use, see
// WebEngineModule) that knows whether it is loading, whose right click shows the program's
// menu, its own or none by its role, and that reads and changes the page through small scripts
// (HTML, scroll position, design mode, the element at the selection). Without the engine it
// says so in its place and does nothing.
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/web/WebEngineBackend.h"

class QProgressBar;
class WebEngineModule;

class WebView : public QWidget, private webengine::ViewEvents
{
    Q_OBJECT
public:
    // What a right click shows: the program's browser menu (previews, browser tabs), the
    // engine's own menu (help pages), or nothing (small views inside dialogs).
    enum class MenuRole { Program, Own, None };
    // What a read of the page returns: the root element's outer HTML, the page's text, or the
    // root element's inner HTML.
    enum class HtmlKind { Page = 0, Text = 1, Inner = 2 };
    using PageAction = webengine::PageAction;
    using WindowKind = webengine::WindowKind;
    // Takes an address a page asked to see in a page of its own; false lets it load here.
    using WindowRequestHandler = std::function<bool(const QUrl&, WindowKind)>;

    explicit WebView(QWidget* parent = nullptr);
    // A view whose engine comes from `module` (loaded here when it is not yet).
    WebView(QWidget* parent, WebEngineModule& module);
    ~WebView() override;

    // False when the web engine could not be loaded: the view shows why and stays empty.
    bool hasEngine() const { return m_engine != nullptr; }
    // What the page shows now, as the engine drew it; a plain grab without the engine.
    QImage snapshot();

    void setMenuRole(MenuRole role) { m_role = role; }
    // Without a handler, links to new windows load in this view.
    void setWindowRequestHandler(WindowRequestHandler handler) { m_windowRequests = std::move(handler); }
    MenuRole menuRole() const { return m_role; }

    // Loads `url`; until that load has finished the view counts as loading, even while an
    // earlier load it cut short reports its end.
    void open(const QUrl& url);
    // Loads the shown address again past the cache (a rewritten preview copy).
    void reloadFresh();
    bool isLoading() const { return m_loading || m_awaiting; }
    // A page has loaded and the view shows an address other than about:blank.
    bool hasDocument() const;
    // Loaded, not loading, with an address: what the browser commands need.
    bool isReady() const { return hasDocument() && !isLoading(); }
    // The line that shows while the view's first page loads, until it is drawn; null without
    // the engine.
    QWidget* progressLine() const;
    // Stops loading and shows the blank page.
    void blank();

    QUrl url() const;
    QString title() const;
    void stop();
    void reload();
    void back();
    void forward();
    void triggerPageAction(PageAction action);
    void setZoomFactor(double factor);
    double zoomFactor() const;
    // The encoding of pages that name none.
    void setDefaultTextEncoding(const QString& charset);
    // Runs `script` in the page; `done` (may be empty) gets its result, an invalid value when
    // the view is gone or has no engine.
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done = {});
    // `done(matches)` after the first match is selected.
    void findText(const QString& text, std::function<void(int)> done);
    // Shows this page's developer tools in `tools` (null: none).
    void setDevToolsView(WebView* tools);
    WebView* devToolsView() const { return m_devTools; }
    // The engine's own word on whether the page has developer tools attached.
    bool showsDevTools() const;

    // Calls `done(ok, text)`; ok is false when the page has no body or the kind is unknown.
    void readHtml(HtmlKind kind, std::function<void(bool, const QString&)> done);
    QPoint scrollPosition() const;
    void scrollTo(const QPoint& position);
    void scrollByPixels(int dx, int dy);
    void setDesignMode(bool on);
    // The element that holds the selection (the caret's element for an empty selection):
    // `done(ok, outerHtml)`; ok is false without a selection.
    void readSelectionElement(std::function<void(bool, const QString&)> done);
    // Replaces that element's outer HTML (empty removes it): `done(ok, previousOuterHtml)`.
    void replaceSelectionElement(const QString& html, std::function<void(bool, const QString&)> done);

    // `text` as a JavaScript string literal.
    static QString scriptString(const QString& text);

    // The script messages of the page, for views that report them (0 information, 1 warning,
    // 2 error).
    static QString consoleLevelName(int level);

signals:
    void menuRequested(const QPoint& globalPosition);
    void consoleMessage(int level, const QString& message, int line, const QString& source);
    void loadStarted();
    void loadFinished(bool ok);
    void urlChanged(const QUrl& url);
    void titleChanged(const QString& title);
    void linkHovered(const QString& link);

private:
    void runForResult(const QString& script, std::function<void(bool, const QString&)> done);

    void engineLoadStarted() override;
    void engineLoadFinished(bool ok) override;
    void engineUrlChanged(const QUrl& url) override { emit urlChanged(url); }
    void engineTitleChanged(const QString& title) override { emit titleChanged(title); }
    void engineLinkHovered(const QString& link) override { emit linkHovered(link); }
    void engineConsoleMessage(int level, const QString& message, int line, const QString& source) override
    {
        emit consoleMessage(level, message, line, source);
    }
    bool engineContextMenu(const QPoint& globalPosition) override;
    bool engineWindowRequested(const QUrl& url, WindowKind kind) override { return m_windowRequests && m_windowRequests(url, kind); }

    std::unique_ptr<webengine::EngineView> m_engine;
    QPointer<QWidget> m_host; // the engine's own window, where windows switch surface for it
    QPointer<WebView> m_devTools;
    QProgressBar* m_progress = nullptr;
    MenuRole m_role = MenuRole::Program;
    WindowRequestHandler m_windowRequests;
    bool m_loading = false;
    bool m_awaiting = false; // open() asked for a load that has not finished yet
    QUrl m_requested;
    QUrl m_superseded; // the load open() cut short, whose end does not count
    bool m_loadedOnce = false;
};
