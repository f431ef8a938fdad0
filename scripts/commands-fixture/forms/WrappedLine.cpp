// Planted: the window registers the editor's command, its id on the line after the call.
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

void plant(const ActionRegistry& actions, QObject* context)
{
    // clang-format off
    actions.forArea<Area::App>().handle(
        cmd::mi_undo, context, [] {});
    // clang-format on
}
