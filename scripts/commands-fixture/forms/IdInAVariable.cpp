// Planted: the window registers the documents' command through an id put in a variable first.
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

void plant(const ActionRegistry& actions, QObject* context)
{
    const ActionId id = cmd::mi_save;
    actions.forArea<Area::App>().handle(id, context, [] {});
}
