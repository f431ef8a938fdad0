/*
 * Checks the stored flag text and turns the refresh settings into a view's flag and a delay.
 */
#include "core/settings/AutoRefreshFlags.h"

#include "core/Services.h"

QString AutoRefreshFlags::normalised(const QString& stored)
{
    const QString t = stored.trimmed();
    if (t.size() != kViews)
        return defaultText();
    for (QChar c : t)
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            return defaultText();
    return t;
}

int AutoRefreshFlags::delayMs(const QString& intervalSetting)
{
    bool ok = false;
    const int interval = intervalSetting.trimmed().toInt(&ok);
    // "150" gives 1500 ms; "abc", "0" and "-5" all give 2000 ms.
    return 10 * (ok && interval > 0 ? interval : 200);
}

bool AutoRefreshFlags::current(int view)
{
    return AutoRefreshFlags(nrv::settings().text(Setting::ProgramAutoRefreshWindow)).on(view);
}
