#pragma once
// The attribute legend of a highlighter in a check list, with the note panel that names
// classes looking the same as an earlier one.
#include <QString>

class QListWidget;
class QWidget;
class IniHighlighter;

namespace AttributeLegend {
// Refills the list (keeping checked lines checked) and shows the note panel when needed.
void fill(IniHighlighter& high, QListWidget* list, QWidget* notePanel, bool withValues);
// The filter keys of the checked lines, one a line.
QString checkedKeys(IniHighlighter& high, QListWidget* list, bool withValues);
} // namespace AttributeLegend
