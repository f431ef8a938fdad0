#pragma once
// A browser view of the program: a Qt WebEngine view that knows whether it is loading, whose
// right click shows the program's menu, its own or none by its role, and that reads and
// changes the page through small scripts (HTML, scroll position, design mode, the element at
// the selection).
#include <QPoint>
#include <QString>
#include <QUrl>
#include <QWebEngineView>
#include <functional>

class WebView : public QWebEngineView
{
    Q_OBJECT
public:
    // What a right click shows: the program's browser menu (previews, browser tabs), the
    // engine's own menu (help pages), or nothing (small views inside dialogs).
    enum class MenuRole { Program, Own, None };
    // What a read of the page returns: the root element's outer HTML, the page's text, or the
    // root element's inner HTML.
    enum class HtmlKind { Page = 0, Text = 1, Inner = 2 };

    explicit WebView(QWidget* parent = nullptr);

    void setMenuRole(MenuRole role) { m_role = role; }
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
    // Stops loading and shows the blank page.
    void blank();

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

    // The script messages of the page, for views that report them.
    static QString consoleLevelName(int level);

signals:
    void menuRequested(const QPoint& globalPosition);
    void consoleMessage(int level, const QString& message, int line, const QString& source);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

private:
    void runForResult(const QString& script, std::function<void(bool, const QString&)> done);

    MenuRole m_role = MenuRole::Program;
    bool m_loading = false;
    bool m_awaiting = false; // open() asked for a load that has not finished yet
    QUrl m_requested;
    QUrl m_superseded; // the load open() cut short, whose end does not count
    bool m_loadedOnce = false;
};
