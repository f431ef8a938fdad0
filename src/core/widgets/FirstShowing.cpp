/*
 * Delays a callback until a widget is first shown, by an event filter object that the widget owns
 * and that deletes itself after the one run. A show event just queues a check, and the callback
 * runs if the widget is not hidden by then; otherwise the filter waits for the next showing.
 */
#include "core/widgets/FirstShowing.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {
class FirstShowing : public QObject
{
public:
    FirstShowing(QWidget* widget, QObject* context, std::function<void()> make)
        : QObject(widget), m_widget(widget), m_context(context), m_make(std::move(make))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShowToParent && event->type() != QEvent::Show)
            return false;
        // Made once the showing is over: a bar shown along with its window may be hidden again
        // by the window's own first showing, which lays out its tool bars.
        if (!m_checkPosted) {
            m_checkPosted = true;
            // With this as its context the queued check is dropped if the widget, and the filter
            // with it, is destroyed first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_checkPosted = false;
                    if (!m_widget->isHidden())
                        makeNow();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void makeNow()
    {
        if (!m_make)
            return;
        m_widget->removeEventFilter(this);
        const std::function<void()> make = std::move(m_make);
        // Emptied before the call, so showings caused by make itself cannot run it again.
        m_make = nullptr;
        const bool live = !m_context.isNull();
        deleteLater();
        if (live)
            make();
    }

    QWidget* m_widget;
    QPointer<QObject> m_context;
    std::function<void()> m_make;
    bool m_checkPosted = false;
};
} // namespace

void whenFirstShown(QWidget* widget, QObject* context, std::function<void()> make)
{
    if (!widget)
        return;
    if (widget->isVisible())
        make();
    else
        new FirstShowing(widget, context, std::move(make));
}
