#pragma once
// The open cell editor of a grid: which grid a widget is editing a cell of, and writing what the
// editor holds into the grid at once, so that a dialog reads the values the user sees.
class QAbstractItemView;
class QWidget;

namespace cellEditors {

// The item view whose open cell editor is, or holds, `widget`; nullptr when it is in none.
QAbstractItemView* viewEditing(const QWidget* widget);
// The text of the view's open cell editor goes into its cell and the editor closes; nothing
// while no cell is being edited.
void commit(QAbstractItemView* view);

} // namespace cellEditors
