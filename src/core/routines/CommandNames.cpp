/*
 * Repeats a check of the proposed name against the operation titles and command names until one is
 * free, the user cancels or the program closes. With `ask` off there is a single pass.
 */
#include "core/routines/CommandNames.h"

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "platform/InputAndClipboard.h"
#include "utils/TextPlaces.h"

QString askUniqueCommandName(const QString& name, bool ask, const QStringList& operationTitles, const QStringList& commandNames,
                             const NamePrompt& prompt)
{
    auto askName = [&prompt](QString& value) {
        bool ok = false;
        const QString caption = nrv::texts().word(11);
        const QString answer = prompt ? prompt(caption, value, ok) : askForText(caption, QString(), value, ok, -1, -1);
        if (ok)
            value = answer;
        return ok;
    };
    QString candidate = name;
    bool first = true;
    while (!nrv::closingFlag) {
        // A given name is tried before any prompt; the box opens first only when the name is
        // empty, and again after a clash.
        if (ask && (!first || candidate.isEmpty())) {
            if (!askName(candidate))
                return {};
        }
        first = false;
        if (candidate.isEmpty())
            return {};
        if (!operationTitles.contains(candidate, Qt::CaseInsensitive) && !commandNames.contains(candidate))
            return candidate;
        // The rejected candidate stays in place, so the next prompt starts from it.
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(5), QLatin1String("\n")), MessageLevel::Plain);
        if (!ask)
            return {};
    }
    return {};
}
