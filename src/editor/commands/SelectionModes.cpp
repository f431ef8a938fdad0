#include "editor/commands/SelectionModes.h"

#include <QAction>
#include <QActionGroup>

#include "core/capabilities/ActiveDocument.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

SelectionModes::SelectionModes(ActionRegistry& actions, ActiveDocument& active, QObject* parent) : QObject(parent), m_active(active)
{
    auto* group = new QActionGroup(this);
    const struct
    {
        ActionId name;
        SelectionMode mode;
    } modes[] = {
        {cmd::mi_selnormal, SelectionMode::Normal}, {cmd::mi_selhoriz, SelectionMode::Line}, {cmd::mi_selverti, SelectionMode::Column}};
    for (const auto& m : modes) {
        QAction* a = actions.action(m.name);
        if (!a)
            continue;
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, mode = m.mode] { choose(mode); });
    }
    if (QAction* normal = actions.action(cmd::mi_selnormal))
        normal->setChecked(true);
}

void SelectionModes::attach(DocEditor* editor)
{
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
    active->setFocus();
}
