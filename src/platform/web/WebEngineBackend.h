#pragma once
// The seam between the program and the web engine module (loaded on first use by
// WebEngineModule). Plain abstract classes of Qt value types only: the module calls the
// program back through virtual calls, never by symbol, and the program never sees an engine type.
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

namespace webengine {

// Raised by the module's entry point whenever these classes change.
constexpr int kInterfaceVersion = 3;

// How a page asked for a page of its own: a link into a new tab (target "_blank"), a link
// clicked with Ctrl held (a tab behind), a new window (Shift), or a script's window.
enum class WindowKind { Tab, BackgroundTab, Window, Dialog };

// Page actions the program triggers; the engine maps them to its own.
enum class PageAction { Undo, Redo, Paste, ReloadPastCache };

// What a view tells the program (implemented by WebView).
class ViewEvents
{
public:
    virtual void engineLoadStarted() = 0;
    virtual void engineLoadFinished(bool ok) = 0;
    virtual void engineUrlChanged(const QUrl& url) = 0;
    virtual void engineTitleChanged(const QString& title) = 0;
    virtual void engineLinkHovered(const QString& link) = 0;
    // level: 0 information, 1 warning, 2 error.
    virtual void engineConsoleMessage(int level, const QString& message, int line, const QString& source) = 0;
    // A right click: true when the engine is to show its own menu.
    virtual bool engineContextMenu(const QPoint& globalPosition) = 0;
    // The page asked for `url` in a page of its own: true when the program took it, false to
    // load it in this view.
    virtual bool engineWindowRequested(const QUrl& url, WindowKind kind) = 0;

protected:
    ~ViewEvents() = default;
};

// One page in one view, made by the module.
class EngineView
{
public:
    virtual ~EngineView() = default;
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void trigger(PageAction action) = 0;
    virtual void setZoomFactor(double factor) = 0;
    virtual double zoomFactor() const = 0;
    virtual QPoint scrollPosition() const = 0;
    // What the view shows, taken from the surface the engine draws on.
    virtual QImage snapshot() = 0;
    // `done` (may be empty) gets the script's result on the program's thread.
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
    // `done` gets the number of matches.
    virtual void findText(const QString& text, std::function<void(int)> done) = 0;
    virtual void setDefaultTextEncoding(const QString& charset) = 0;
    // Shows this page's developer tools in `tools` (null: none).
    virtual void setDevTools(EngineView* tools) = 0;
    virtual bool hasDevTools() const = 0;
};

// Answers for the program's private scheme: the file a request is answered with and its type.
struct PageAnswer
{
    QString file; // empty: not found
    QByteArray mimeType;
};

class PageRequests
{
public:
    virtual PageAnswer answer(const QUrl& url) const = 0;

protected:
    ~PageRequests() = default;
};

// The module's services.
class Backend
{
public:
    virtual ~Backend() = default;
    // Registers `scheme` (before the engine's context exists) and answers its requests from
    // `pages` in the default profile. Called once, right after the module is loaded.
    virtual void start(const QByteArray& scheme, const PageRequests* pages) = 0;
    virtual EngineView* createView(QWidget* parent, ViewEvents* events) = 0;
    // Makes `window` (a top-level widget not yet created) draw through OpenGL from its first
    // showing, as the engine's views need; without it, the first page shown in it makes Qt
    // destroy and recreate the native window to switch its surface. Does nothing on
    // platforms without OpenGL windows (offscreen, minimal).
    virtual void prepareSurface(QWidget* window) = 0;
};

} // namespace webengine

// The module's one exported function: its backend when `interfaceVersion` is the one it was
// built with, else null.
extern "C" {
using NorvaneWebEngineEntry = webengine::Backend* (*)(int interfaceVersion);
}
#define NORVANE_WEBENGINE_ENTRY "norvaneWebEngineBackend"
