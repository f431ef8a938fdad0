#include "core/widgets/CellEditors.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>

namespace cellEditors {

namespace {
// A view tells whether it is editing a cell only to its own kind: this opens that to us.
struct ViewState : QAbstractItemView
{
    using QAbstractItemView::EditingState;
    using QAbstractItemView::state;
};

// The editor the view has open on its current cell while it edits that cell, else nullptr.
QWidget* openEditor(const QAbstractItemView* view)
{
    if ((view->*(&ViewState::state))() != ViewState::EditingState)
        return nullptr;
    return view->indexWidget(view->currentIndex());
}
} // namespace

QAbstractItemView* viewEditing(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget());
        if (!view)
            continue;
        const QWidget* editor = openEditor(view);
        if (editor && (editor == widget || editor->isAncestorOf(widget)))
            return view;
    }
    return nullptr;
}

void commit(QAbstractItemView* view)
{
    QWidget* editor = view ? openEditor(view) : nullptr;
    if (!editor)
        return;
    // What the delegate itself does when its editor is done: the view writes the editor's value
    // into the model, then closes it.
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(view->currentIndex());
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

} // namespace cellEditors
