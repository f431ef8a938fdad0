#pragma once
// Names of the main window's commands, menus and tool bars as typed values. The constants
// (cmd::mi_find, cmd::menu::mi_text4, cmd::toolbar::tool_basic1) are generated from the action
// table into core/commands/CommandIds.h, so a misspelt name fails to compile and a menu cannot
// be asked for as a command. A name that comes from data (a stored tool bar button, a recorded
// step, a user's key) becomes an id through commandIdNamed, checked against the table.
#include <QStringView>
#include <optional>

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

// The table's command of that name; nullopt when the table has none.
std::optional<ActionId> commandIdNamed(QStringView name);
