#pragma once
// Which help page F1 opens: the page of the panel that holds the focus, else the manual's
// first page. The last page opened never decides (a page of the options dialog would follow
// the user back into the editor).
#include <QString>
#include <functional>

class QWidget;

namespace ContextHelp {
// The topic of the first of `focus` and its parents whose object name the context table lists
// and whose page `hasPage` finds; "welcome" when none.
QString topicFor(const QWidget* focus, const std::function<bool(const QString&)>& hasPage);
// The table's topic of one object name, empty when it lists none.
QString topicOfName(const QString& objectName);
} // namespace ContextHelp
