#pragma once
// The file panel's open-mode buttons (tbf1..tbf5): what opening a file of the panel does, on the
// local page and on a connection's page alike.
#include <iterator>

#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

namespace fileOpenModes {
// 0 open, 1 run, 2 insert contents, 3 insert a tag, 4 insert the path.
constexpr OwnedId<Area::Files> kButtons[] = {cmd::tbf1, cmd::tbf2, cmd::tbf3, cmd::tbf4, cmd::tbf5};

// The checked button's mode; 0 when none is checked.
inline int checked(const ActionRegistry& actions)
{
    for (int mode = 0; mode < int(std::size(kButtons)); ++mode)
        if (actions.isChecked(kButtons[mode]))
            return mode;
    return 0;
}

// Modes 3 and 4: the selected entries inserted as tags or as paths, as the panel's commands do.
inline void insertSelected(const ActionRegistry& actions, int mode)
{
    const ActionId command = mode == 3 ? cmd::mifileopencode : cmd::mifileinsertpath;
    if (actions.isEnabled(command))
        actions.trigger(command);
}
} // namespace fileOpenModes
