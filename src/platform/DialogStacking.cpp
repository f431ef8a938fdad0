#include "platform/DialogStacking.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/X11Connection.h"

namespace {
// Adds the "above" state to the window, not yet mapped: the window manager reads it at the map
// (Qt keeps states it did not set) and takes the state away when the window is withdrawn.
void markAbove(QWidget* dialog)
{
    xcb_connection_t* c = x11::connection();
    QWindow* window = dialog->windowHandle();
    if (!c || !window)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = x11::atom(c, "_NET_WM_STATE"), above = x11::atom(c, "_NET_WM_STATE_ABOVE");
    const QByteArray bytes = x11::property(c, id, state, XCB_ATOM_ATOM);
    QList<xcb_atom_t> atoms;
    for (qsizetype at = 0; at + qsizetype(sizeof(xcb_atom_t)) <= bytes.size(); at += sizeof(xcb_atom_t))
        atoms << *reinterpret_cast<const xcb_atom_t*>(bytes.constData() + at);
    if (atoms.contains(above))
        return;
    atoms << above;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()), atoms.constData());
    xcb_flush(c);
}

class Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The show event comes before the window is mapped.
        if (event->type() == QEvent::Show && watched->isWidgetType() && dialogStacking::needsStayOnTop(static_cast<QWidget*>(watched)))
            markAbove(static_cast<QWidget*>(watched));
        return false;
    }
};
} // namespace

namespace dialogStacking {
bool needsStayOnTop(const QWidget* dialog)
{
    if (!dialog->isWindow() || !dialog->isModal() || (dialog->windowFlags() & Qt::WindowStaysOnTopHint))
        return false;
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [dialog](const QWidget* w) {
        const Qt::WindowType type = w->windowType();
        return w != dialog && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint) && type != Qt::Popup && type != Qt::ToolTip;
    });
}

void keepModalDialogsAboveStayOnTopWindows()
{
    static Filter* filter = nullptr;
    if (!filter && qApp) {
        filter = new Filter(qApp);
        qApp->installEventFilter(filter);
    }
}
} // namespace dialogStacking
