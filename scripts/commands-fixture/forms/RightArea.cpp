// The window registers its own command: this compiles, so that the forms below fail for their
// planting alone.
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

void plant(const ActionRegistry& actions, QObject* context)
{
    actions.forArea<Area::App>().handle(cmd::mi_exit, context, [] {});
    for (const auto id : {cmd::mi_exit, cmd::mi_options})
        actions.forArea<Area::App>().handle(id, context, [] {});
}
