#pragma once
// Names of the main window's commands, menus and tool bars as typed values. The constants
// (cmd::mi_find, cmd::menu::mi_text4, cmd::toolbar::tool_basic1) are generated from the action
// table into core/commands/CommandIds.h, so a misspelt name fails to compile and a menu cannot
// be asked for as a command. Names made at run time use the registry's *Named look-ups.

struct ActionId
{
    const char* name;
};

struct MenuId
{
    const char* name;
};

struct ToolBarId
{
    const char* name;
};
