/*
 * Binds four command ids, for as long as this object lives, to two kinds of action: stepping goes
 * through the EditorEvents passed in, indenting through its static indentLines on the active
 * document's editor.
 */
#include "editor/events/EditorEventCommands.h"

#include "core/ProcessFlags.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/events/EditorEvents.h"

EditorEventCommands::EditorEventCommands(EditorEvents& events, ActionRegistry& actions, ActiveDocument& active, QObject* parent)
    : QObject(parent)
{
    const auto editorCommands = actions.forArea<Area::Editor>();
    // A key pressed while the program closes steps nowhere.
    const auto step = [&events](bool backward) {
        if (!nrv::closingFlag)
            events.stepToOccurrence(backward);
    };
    editorCommands.handle(cmd::miglobal1, this, [step] { step(true); });
    editorCommands.handle(cmd::miglobal2, this, [step] { step(false); });
    // The editor is asked for at each press, not kept; indentLines ignores a null one.
    editorCommands.handle(cmd::mi_text7, this, [&active] { EditorEvents::indentLines(active.editor(), false, true); });
    editorCommands.handle(cmd::mi_text8, this, [&active] { EditorEvents::indentLines(active.editor(), true, true); });
}
