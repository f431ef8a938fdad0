#pragma once
// Which help page F1 opens: the page of the panel that holds the focus, else the manual's
// first page. The last page opened never decides (a page of the options dialog would follow
// the user back into the editor).
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace ContextHelp {
// The topic of the first of `focus` and its parents whose object name the context table lists
// and whose page `hasPage` finds; "welcome" when none.
QString topicFor(const QWidget* focus, const std::function<bool(const QString&)>& hasPage);
// The table's topic of one object name, empty when it lists none. A control without a name
// has the page of the program modes.
QString topicOfName(const QString& objectName);

// A command of the main window as F1 sees it: the text its hint puts on the status bar.
struct CommandHelp
{
    QString hint, caption, keyword;
};
// The page of the command whose hint the status bar shows (F1 over a menu item): its whole
// hint, the part after its first "|" or its caption equals `statusText`; the first such command
// with a page wins. Empty when none.
QString topicOfHoveredCommand(const QString& statusText, const QList<CommandHelp>& commands);
// The page of a document file by the table's file rows: a file in that folder of the data
// folder with that extension. Empty when none.
QString topicOfFile(const QString& file, const QString& dataFolder);

// What F1 looks at, in its order: the command under the pointer, the control with the focus
// and its parents, the document's file, then the topic the open window asked for.
struct F1Request
{
    QString statusText;
    QList<CommandHelp> commands;
    const QWidget* control = nullptr;
    QString documentFile;
    QString dataFolder;
    QString fallbackTopic;
};
// The page when nothing names one: the manual's first page.
inline QString noTopic()
{
    return QStringLiteral("welcome");
}
// The first answer that has a page; noTopic() when none.
QString resolve(const F1Request& request, const std::function<bool(const QString&)>& hasPage);
} // namespace ContextHelp
