#pragma once
// The shared context menu as data: for a kind number and its inputs, the items to show. The
// main window turns the items into a menu and runs the command of a clicked item; nothing
// here knows a widget, so every kind is tested offscreen.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/commands/CommandId.h"
#include "editor/contextmenu/MenuSources.h"

struct UniversalMenuItem
{
    enum class Type { Command, Action, Separator };
    Type type = Type::Command;
    QString caption; // for an action: replaces the action's own caption when not empty
    QString prefix;  // for an action: put before its caption ("&1: ")
    QString hint;    // the command's argument
    int command = 0; // what a click runs (UniversalCommand)
    QString icon;    // icon theme name; empty: none
    QString name;    // only the font-size steps get one (the used-actions history finds them)
    bool checked = false;
    QString action;     // Type::Action: the name of the bound command
    MenuId menu{};      // Type::Action bound to a menu of the table rather than to a command
    int subCommand = 0; // command 43: which of its five uses (AddressCommand)

    static UniversalMenuItem separator() { return {Type::Separator}; }
    static UniversalMenuItem boundTo(const QString& action, const QString& caption = QString(), const QString& prefix = QString())
    {
        UniversalMenuItem item;
        item.type = Type::Action;
        item.action = action;
        item.caption = caption;
        item.prefix = prefix;
        return item;
    }
    static UniversalMenuItem boundToMenu(MenuId menu)
    {
        UniversalMenuItem item = boundTo(QString::fromLatin1(menu.name));
        item.menu = menu;
        return item;
    }
};

// The command numbers the items carry.
namespace UniversalCommand {
enum : int {
    FontSize = 5,
    ColorPick = 6,
    InsertDate = 7,
    BrowserHistory = 14,
    UserCommand = 15,
    ToolBars = 16,
    Comment = 17,
    LoadClipLibrary = 28,
    SaveAsIn = 29,
    CloseTab = 30,
    ActivateTab = 31,
    PasteSpecial = 32,
    TextOperationSet = 33,
    DropMode = 34,
    CloseConnection = 35,
    LinkAction = 37,
    StatusPanel = 38,
    DownloadInto = 39,
    UploadThrough = 40,
    ComparisonPage = 41,
    RecentEntry = 42,
    Address = 43,
    Tidy = 44
};
}

// Command 43: an address from the document.
enum class AddressCommand { Open = 1, Download = 2, Run = 3, Preview = 4, Details = 5 };

class UniversalMenuModel
{
public:
    // The items of `kind`; unknown kinds and kinds without items give an empty list.
    static QVector<UniversalMenuItem> build(int kind, const QString& name, const QString& list, const QString& hint,
                                            const UniversalMenuSources& sources);
    // Whether the kind asks the menu's own accelerators (kind 17 only).
    static bool automaticAccelerators(int kind) { return kind == 17; }
    // "&" + position (0 for the tenth) + ": " + caption while position is at most `limit`.
    static QString numbered(int position, const QString& caption, int limit = 10);
    // A caption without "&" and "...".
    static QString cleanCaption(QString caption);
    // The caption of a Tidy item that edits the chosen configuration, and of the one that shows its options.
    static QString tidyEditCaption();
    static QString tidyOptionsCaption();
    // The four date and time texts of kind 7.
    static QStringList dateTexts(const QDateTime& now, const QString& timeText);
    // The drop choices (files dropped with Ctrl held), for drop modes 1 to 9.
    static QStringList dropModeCaptions();
};
