#pragma once
// What the recorder of user operations needs of the program around it: the windows that hold
// the dialogs, the commands that run them, the used-actions history and the active editor. The
// operations feature gives the main window's; tests give fakes.
#include <QString>

class DocEditor;
class QAction;
class QWidget;

class UserOperationHost
{
public:
    virtual ~UserOperationHost() = default;

    // The dialog that just ran its operation: the first visible secondary window.
    virtual QWidget* activeForm() const = 0;
    // The window of the window table by its lower-case name, made when missing; nullptr when it
    // cannot be made.
    virtual QWidget* createForm(const QString& name) = 0;
    // A command of the main window by name; nullptr when there is none.
    virtual QAction* command(const QString& name) const = 0;
    // An item of the user tool bar ("tool_useractions") named so; nullptr when there is none.
    virtual QAction* userToolBarItem(const QString& name) const = 0;

    // The newest entry of the used-actions history; empty when there is none.
    virtual QString newestHistoryEntry() const = 0;
    // The name the history records the commands under while they replay; empty: their own.
    virtual void setHistoryOverrideName(const QString& name) = 0;
    // A replayed operation goes into the history under its name, whatever its command records.
    virtual void recordInHistory(const QString& name) = 0;

    virtual DocEditor* activeEditor() const = 0;
};
