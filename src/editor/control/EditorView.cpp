#include "editor/control/EditorView.h"

#include <QWidget>

void EditorView::takeFocus()
{
    // The view is a widget's (DocEditor's): the focus goes to that widget.
    if (auto* widget = dynamic_cast<QWidget*>(this))
        widget->setFocus();
}
