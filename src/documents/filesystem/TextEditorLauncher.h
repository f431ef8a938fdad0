#pragma once
// The system text editor started on a file.
#include <QByteArray>
#include <QString>
#include <functional>

// The system text editor for a file: $VISUAL, $EDITOR, else the desktop's handler (argv only).
bool openInTextEditor(const QString& fileName);
