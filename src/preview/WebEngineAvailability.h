#pragma once
#include <QString>

// True when the web engine module is loaded (it is loaded here on first use). When it is
// missing or broken, says so on the information bar and answers false: the preview commands
// stop there and everything else goes on working.
bool webEngineAvailable();
// The notice shown for a module that could not be loaded for `reason`.
QString webEngineMissingNotice(const QString& reason);
