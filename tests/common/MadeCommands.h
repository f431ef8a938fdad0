#pragma once
// What a test asks of the registry's laziness: the command's QAction if one is made, without
// making it.
#include <QAction>
#include <QLatin1StringView>
#include <QMenu>
#include <QWidget>

#include "core/commands/ActionRegistry.h"

inline QAction* madeCommand(const ActionRegistry& actions, ActionId id)
{
    for (QAction* a : actions.madeActions())
        if (a->objectName() == QLatin1StringView(id.name))
            return a;
    return nullptr;
}

// The table menu if it is a QMenu yet, without making it: its QMenu has its name.
inline QMenu* madeMenu(const QWidget& window, MenuId id)
{
    return window.findChild<QMenu*>(QString::fromLatin1(id.name));
}

// How often a command ran, as the registry tells it: a spy on its action would be one more
// handler of it, which the registry reports.
struct CommandRuns : QObject
{
    int count = 0;
    CommandRuns(const ActionRegistry& actions, ActionId id)
    {
        actions.onTriggered(
            this, [name = QString::fromLatin1(id.name)](const QAction* a) { return a->objectName() == name; },
            [this](QAction*) { ++count; });
    }
};
