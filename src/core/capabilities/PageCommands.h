#pragma once
// The main window's edit commands (undo, redo, cut, copy, paste) act on a web page while the
// active tab shows one: the preview area provides this, the main window asks it first.
#include <QString>

class PageCommands
{
public:
    virtual ~PageCommands() = default;
    // Runs `command` ("mi_undo", "mi_redo", "mi_cut", "mi_copy", "mi_paste") on the page of the
    // active tab; false when the tab shows no page, so the editor takes the command.
    virtual bool runOnActivePage(const QString& command) = 0;
};
