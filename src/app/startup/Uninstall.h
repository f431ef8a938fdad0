#pragma once
// The "/uninstall" road: after a Yes the program writes "delete.sh" into the program folder
// for the user to run; it deletes nothing itself.
#include <QString>
#include <functional>

namespace Uninstall {

// The script's text: every path single-quoted, the program-folder settings files included,
// folders removed only when empty, the script removing itself last.
QString scriptText(const QString& programFile, const QString& programDir);

struct Ui
{
    std::function<bool(const QString& question)> ask; // Yes = true
    std::function<void(const QString& text, bool isError)> tell;
};

// Runs the road; returns the process exit status.
int run(const QString& programFile, const QString& programDir, bool hungarian, const Ui& ui);

// Parameter 1 (any letter case) asks for the road.
bool requested(const QStringList& parameters);

} // namespace Uninstall
