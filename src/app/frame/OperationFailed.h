#pragma once
// The failure line of a command on the information bar: "operation failed (caption)" and the
// detail (often an exception's message) on a new line, at the given level.
#include <QString>

void ShowOperationFailed(const QString& caption, const QString& detail, int level);
