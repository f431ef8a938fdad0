#pragma once
// The main window's edit commands (undo, redo, cut, copy, paste) act on a web page while the
// active tab shows one, and Ctrl+H lists the addresses the browser visited while a browser tab
// shows a page: the preview area provides this, the commands' owners ask it first.
#include <QString>

class PageCommands
{
public:
    virtual ~PageCommands() = default;
    // Runs `command` ("mi_undo", "mi_redo", "mi_cut", "mi_copy", "mi_paste") on the page of the
    // active tab; false when the tab shows no page, so the editor takes the command.
    virtual bool runOnActivePage(const QString& command) = 0;
    // The address history opens at the caret while the active browser tab shows a loaded page;
    // false when it shows none, so the caller shows its own list.
    virtual bool showAddressHistory() = 0;
};
