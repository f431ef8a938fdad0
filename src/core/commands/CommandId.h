#pragma once
// Names of the main window's commands, menus and tool bars as typed values. The constants
// (cmd::mi_find, cmd::menu::mi_text4, cmd::toolbar::tool_basic1) are generated from the action
// table into core/commands/CommandIds.h, so a misspelt name fails to compile and a menu cannot
// be asked for as a command. A command's constant carries in its type the area the table gives
// it (OwnedId<Area::Search>), so that registering its handler in another area does not compile.
// A name that comes from data (a stored tool bar button, a recorded step, a user's key) becomes
// an id through commandIdNamed, checked against the table.
#include <QByteArrayView>
#include <QStringView>
#include <optional>

// The areas of the program that own commands, as the action table's owner column names them.
enum class Area : unsigned char { App, Editor, Documents, Html, Files, Search, Textops, Preview, Tools };

// The area's name in the table ("search"); the area of a name, nullopt for none.
const char* areaName(Area area);
std::optional<Area> areaNamed(QByteArrayView name);

struct ActionId
{
    const char* name;
};

// A command of the table as its generated constant names it: the id and the area that owns it.
template <Area Owner> struct OwnedId : ActionId
{};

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
