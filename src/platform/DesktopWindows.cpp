/*
 * Passes window requests on to X11Windows, narrowing the 64-bit ids to the 32 bits X11 uses. Only
 * list() adds work of its own: it leaves out this program's windows and shortens titles.
 */
#include "platform/DesktopWindows.h"

#include <QApplication>
#include <QSet>
#include <QWidget>

#include "platform/X11Windows.h"

// The test-browser wizard's view of other programs' windows, over the main window's X11 layer.
namespace DesktopWindows {
bool available()
{
    return X11Windows::available();
}

QList<DesktopWindow> list()
{
    QSet<quint64> own;
    // Calling winId() on a widget without a native window would create one, so only widgets
    // already created are asked.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->testAttribute(Qt::WA_WState_Created))
            own.insert(w->winId());
    QList<DesktopWindow> out;
    for (const X11Windows::Info& w : X11Windows::list())
        if (!own.contains(w.id))
            out.append({w.id, w.title.left(255)});
    return out;
}

QRect geometry(quint64 id)
{
    return X11Windows::geometry(quint32(id));
}

void place(quint64 id, const QRect& rect)
{
    X11Windows::restoreAndPlace(quint32(id), rect);
}

void activate(quint64 id)
{
    X11Windows::activate(quint32(id));
}

void close(quint64 id)
{
    X11Windows::close(quint32(id));
}

void minimise(quint64 id)
{
    X11Windows::minimise(quint32(id));
}

bool sendKey(quint64 id, quint32 keysym)
{
    return X11Windows::sendKey(quint32(id), keysym);
}
} // namespace DesktopWindows
