// Planted: the window registers its own command or the editor's, chosen by a ternary.
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

void plant(const ActionRegistry& actions, QObject* context, bool which)
{
    actions.forArea<Area::App>().handle(which ? cmd::mi_exit : cmd::mi_undo, context, [] {});
}
