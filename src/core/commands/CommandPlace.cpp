/*
 * Joins a command's menu titles and caption, read from the registry; an id the table lacks gives
 * an empty string.
 */
#include "core/commands/CommandPlace.h"

#include <QAction>
#include <QStringList>

#include "core/commands/ActionRegistry.h"
#include "core/panels/ControlTags.h"

QString commandPlace(const ActionRegistry& actions, ActionId id)
{
    if (!actions.contains(id))
        return {};
    QStringList place;
    // The path comes innermost first, hence the prepend.
    for (const QString& menu : actions.menuPathOf(id)) {
        // MenuId only points at these bytes, so they must outlive the title lookup.
        const QByteArray name = menu.toLatin1();
        place.prepend(controls::cleanCaption(actions.menuTitle(MenuId{name.constData()})));
    }
    place.append(controls::cleanCaption(actions.text(id)));
    return place.join(QStringLiteral(" > "));
}
