#include "preview/PageSnapshotter.h"

#include <QPointer>
#include <QTimer>

#include "platform/web/WebView.h"
#include "preview/BrowserCommands.h"

namespace {
// The time the engine is given to draw a page after it has loaded: it draws on its own schedule
// and tells nobody when the first picture is ready.
constexpr int kPaintDelayMs = 400;
} // namespace

PageSnapshotter::PageSnapshotter(BrowserCommands& commands, QObject* parent) : QObject(parent), m_commands(commands)
{}

bool PageSnapshotter::pageReady() const
{
    return m_commands.pageLoaded();
}

void PageSnapshotter::snapshot(bool wholePage, std::function<void(const QImage&)> done)
{
    WebView* view = m_commands.activeView();
    if (!view || !pageReady()) {
        done({});
        return;
    }
    if (!wholePage) {
        done(view->snapshot());
        return;
    }
    QPointer<WebView> live = view;
    const QString script =
        QStringLiteral("document.body ? Math.max(document.body.scrollHeight, document.documentElement.scrollHeight) : 0");
    view->runJavaScript(script, [live, done](const QVariant& result) {
        if (!live) {
            done({});
            return;
        }
        // The page's height, or the size of an ordinary screen when it cannot be read.
        const int height = result.toInt() > 0 ? std::min(result.toInt(), kMaxHeight) : 768;
        const int width = result.toInt() > 0 ? live->width() : 1024;
        auto* shot = new WebView(nullptr);
        shot->setAttribute(Qt::WA_DontShowOnScreen);
        shot->resize(width, height);
        shot->show();
        auto finished = std::make_shared<bool>(false);
        connect(shot, &WebView::loadFinished, shot, [shot, done, finished](bool ok) {
            if (*finished)
                return;
            *finished = true;
            QTimer::singleShot(kPaintDelayMs, shot, [shot, done, ok] {
                const QImage picture = ok ? shot->snapshot() : QImage();
                shot->deleteLater();
                done(picture);
            });
        });
        shot->open(live->url());
    });
}
