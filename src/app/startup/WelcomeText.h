#pragma once
// The welcome of the first start, told without the parts that name a window not built yet.
#include <QString>
#include <QStringList>

// `pattern` holds "%s" places between its sentences, filled in order by `fillers`; a sentence
// naming `absentWindow` is left out with the filler after it.
QString welcomeText(const QString& pattern, const QString& absentWindow, const QStringList& fillers);
