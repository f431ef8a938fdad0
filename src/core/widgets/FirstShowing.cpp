#include "core/widgets/FirstShowing.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {
class FirstShowing : public QObject
{
public:
    FirstShowing(QWidget* widget, QObject* context, std::function<void()> make)
        : QObject(widget), m_context(context), m_make(std::move(make))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // ShowToParent comes with setVisible(true) even while the window is still hidden; Show
        // covers a widget the toolkit shows along with its window.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            const std::function<void()> make = std::move(m_make);
            const bool live = !m_context.isNull();
            deleteLater();
            if (live)
                make();
        }
        return false;
    }

private:
    QPointer<QObject> m_context;
    std::function<void()> m_make;
};
} // namespace

void whenFirstShown(QWidget* widget, QObject* context, std::function<void()> make)
{
    if (!widget)
        return;
    // A bar not hidden waits all the same: the window's layout may still hide it before the
    // window shows.
    if (widget->isVisible())
        make();
    else
        new FirstShowing(widget, context, std::move(make));
}
