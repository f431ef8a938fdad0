#pragma once
// The web engine's side of a WebView: a Qt WebEngine view whose page reports its script
// messages, whose right click and load reports go to the program's view, and whose links to new
// windows go to the program, which opens them elsewhere or lets them load in this view.
#include <QWebEngineView>

#include "platform/web/WebEngineBackend.h"

class EngineWebView : public QWebEngineView, public webengine::EngineView
{
    Q_OBJECT
public:
    EngineWebView(QWidget* parent, webengine::ViewEvents* events);
    ~EngineWebView() override;

    QWidget* widget() override { return this; }
    void load(const QUrl& url) override { QWebEngineView::load(url); }
    QUrl url() const override { return QWebEngineView::url(); }
    QString title() const override { return QWebEngineView::title(); }
    void stop() override { QWebEngineView::stop(); }
    void reload() override { QWebEngineView::reload(); }
    void back() override { QWebEngineView::back(); }
    void forward() override { QWebEngineView::forward(); }
    void trigger(webengine::PageAction action) override;
    void setZoomFactor(double factor) override { QWebEngineView::setZoomFactor(factor); }
    double zoomFactor() const override { return QWebEngineView::zoomFactor(); }
    QPoint scrollPosition() const override;
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override;
    void findText(const QString& text, std::function<void(int)> done) override;
    void setDefaultTextEncoding(const QString& charset) override;
    void setDevTools(webengine::EngineView* tools) override;
    bool hasDevTools() const override;
    QImage snapshot() override;

    webengine::ViewEvents* events() const { return m_events; }
    // The address a page asked for in a new window: the program's, or loaded here.
    void windowRequested(const QUrl& url, webengine::WindowKind kind);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

private:
    webengine::ViewEvents* m_events; // null once this view is being destroyed
};
