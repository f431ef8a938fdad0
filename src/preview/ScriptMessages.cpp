/*
 * Turns a script message into one line for the information bar, as an error from level 2 up; any
 * setting text but "1" drops it.
 */
#include "preview/ScriptMessages.h"

#include "core/Services.h"
#include "platform/web/WebView.h"

void reportScriptMessage(int level, const QString& message, int line)
{
    if (nrv::settings().text(Setting::ModulesSlientError) != QLatin1String("1"))
        return;
    nrv::messages().showInfo(QStringLiteral("JavaScript (%1): %2 [%3]").arg(WebView::consoleLevelName(level), message).arg(line),
                             level >= 2 ? MessageLevel::Error : MessageLevel::Information);
}
