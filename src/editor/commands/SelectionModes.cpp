/*
 * Keeps one selection mode in force across the attached document editors. Three checkable commands
 * drive it: choosing one ticks its action, unticks the others and hands the mode to each editor
 * still alive. An editor attached later takes the current mode at once.
 */
#include "editor/commands/SelectionModes.h"

#include <QAction>
#include <QActionGroup>

#include "editor/capabilities/ActiveDocument.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"

namespace {
const struct
{
    OwnedId<Area::Editor> name;
    SelectionMode mode;
} kModes[] = {
    {cmd::mi_selnormal, SelectionMode::Normal}, {cmd::mi_selhoriz, SelectionMode::Line}, {cmd::mi_selverti, SelectionMode::Column}};
} // namespace

SelectionModes::SelectionModes(ActionRegistry& actions, ActiveDocument& active, QObject* parent) : QObject(parent), m_active(active)
{
    auto* group = new QActionGroup(this);
    // Each joins the group when made, ticked when its mode is the one in force; a choice ticks
    // it alone, made or not, as the group does.
    const auto editorCommands = actions.forArea<Area::Editor>();
    for (const auto& m : kModes) {
        actions.whenMade(m.name, this, [this, group, mode = m.mode](QAction* a) {
            a->setCheckable(true);
            group->addAction(a);
            a->setChecked(mode == m_mode);
        });
        editorCommands.handle(m.name, this, [this, &actions, mode = m.mode] {
            for (const auto& each : kModes)
                actions.setChecked(each.name, each.mode == mode);
            choose(mode);
        });
    }
}

void SelectionModes::attach(DocEditor* editor)
{
    // The list holds QPointers, so a destroyed editor leaves a null entry behind; dropping these
    // here keeps the list from growing as documents come and go.
    m_editors.removeAll(nullptr);
    m_editors.append(editor);
    editor->setSelectionMode(m_mode);
}

void SelectionModes::choose(SelectionMode mode)
{
    DocEditor* active = m_active.editor();
    if (!active)
        return;
    m_mode = mode;
    for (const QPointer<DocEditor>& e : std::as_const(m_editors))
        if (e)
            e->setSelectionMode(mode);
    // Choosing from a menu or button can take the keyboard away from the text, so the active
    // editor gets it back.
    active->setFocus();
}
