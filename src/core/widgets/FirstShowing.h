#pragma once
// Runs a maker once a widget is first shown or set visible (at once when it is shown already):
// the boxes of a tool bar that starts hidden cost nothing until somebody shows the bar. It runs
// when the events of that showing are done and the widget is still not hidden: a bar shown along
// with its window may be hidden again by the window's saved layout. It does not run once
// `context` is gone.
#include <functional>

class QObject;
class QWidget;

void whenFirstShown(QWidget* widget, QObject* context, std::function<void()> make);
