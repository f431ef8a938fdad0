#include "core/commands/CommandPlace.h"

#include <QAction>
#include <QStringList>

#include "core/commands/ActionRegistry.h"
#include "core/panels/ControlTags.h"

QString commandPlace(const ActionRegistry& actions, ActionId id)
{
    const QAction* command = actions.action(id);
    if (!command)
        return {};
    QStringList place;
    for (const QString& menu : actions.menuPathOf(command)) {
        const QByteArray name = menu.toLatin1();
        place.prepend(controls::cleanCaption(actions.menuTitle(MenuId{name.constData()})));
    }
    place.append(controls::cleanCaption(command->text()));
    return place.join(QStringLiteral(" > "));
}
