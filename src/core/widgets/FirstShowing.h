#pragma once
// Runs a maker once, when a widget is first shown or set visible (at once when it is shown
// already): the boxes of a tool bar that starts hidden cost nothing until somebody shows the bar.
// What the maker adds is laid out with the widget's first showing. It does not run once
// `context` is gone.
#include <functional>

class QObject;
class QWidget;

void whenFirstShown(QWidget* widget, QObject* context, std::function<void()> make);
