#pragma once
// Restarting the program: no script, the program starts itself again once the old instance
// has really closed.
#include <QString>

class QWidget;

// Asks the main window to close; when the close goes through, a restart is left pending and
// 1 is returned. A refused close leaves nothing pending and returns 0.
int closeForRestart(QWidget* mainWindow);
bool isRestartPending();
void cancelRestart();
// Called at the very end of the program (after the single-instance lock is released): starts
// the program again with its original arguments when a restart is pending. True when started.
bool runPendingRestart();
// Scripts an older restart may have left behind ("restart.bat" in the program folder and in
// "Data/" of the data folder); the start-up removes them.
void removeStaleRestartScripts(const QString& programFolder, const QString& dataFolder);
