#pragma once
// The desktop's shell at a place of the file system: a terminal in a folder, a file's own menu.
// The system tools provide it; the file pane's commands use it.
#include <QString>

class SystemShell
{
public:
    virtual ~SystemShell() = default;
    // A terminal with `folder` as its working folder.
    virtual void openTerminal(const QString& folder) = 0;
    // The desktop's menu of a file at the mouse.
    virtual void showFileMenuOf(const QString& file) = 0;
};
