#pragma once
// Where a command stands in the menus, as a message names it for the user to find it:
// "Nézet > Megtekintés külső alkalmazásokban", the menus outermost first.
#include <QString>

#include "core/commands/CommandId.h"

class ActionRegistry;

// The menus that hold the command and its caption, cleaned of "&" and "...", joined by " > ";
// only the caption for a command in no menu.
QString commandPlace(const ActionRegistry& actions, ActionId id);
