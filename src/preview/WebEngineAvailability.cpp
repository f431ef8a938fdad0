/*
 * Loads the shared web engine module on demand and turns a failed load into an error notice
 * holding the module's own reason, so callers just test the returned bool.
 */
#include "preview/WebEngineAvailability.h"

#include "core/Services.h"
#include "platform/web/WebEngineModule.h"

QString webEngineMissingNotice(const QString& reason)
{
    return QStringLiteral("A webes előnézet nem érhető el, mert a böngészőmodul nem tölthető be (%1). "
                          "A program többi része használható.")
        .arg(reason);
}

bool webEngineAvailable()
{
    WebEngineModule& module = WebEngineModule::shared();
    if (module.load())
        return true;
    nrv::messages().showInfo(webEngineMissingNotice(module.errorText()), MessageLevel::Error);
    return false;
}
