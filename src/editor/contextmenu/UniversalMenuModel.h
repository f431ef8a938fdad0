#pragma once
// The shared context menu as data: for a kind number and its inputs, the items to show. The
// main window turns the items into a menu and runs the command of a clicked item; nothing
// here knows a widget, so every kind is tested offscreen.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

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

// What the kinds list: the main window hands in the program's state. Every list defaults to
// empty, so a kind without its source shows nothing rather than stale items.
class UniversalMenuSources
{
public:
    virtual ~UniversalMenuSources() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    // The system's time text ("09:07:45").
    virtual QString timeText(const QTime& time) const { return time.toString(QStringLiteral("HH:mm:ss")); }
    virtual QStringList browserHistory() const { return {}; }    // kind 14
    virtual bool userCommandsAvailable() const { return false; } // kind 15
    virtual QStringList userCommands() const { return {}; }
    virtual bool toolBarsLocked() const { return false; }          // kind 16
    virtual QStringList languageBlockValues() const { return {}; } // kind 17, table order
    virtual QString sourceTemplateCaption() const { return QStringLiteral("Forrássablon"); }
    virtual QStringList clipLibraries() const { return {}; } // kind 22
    virtual QString loadedClipLibrary() const { return {}; }
    virtual QString saveDialogFolder() const { return {}; } // kind 23
    virtual QStringList standardFolders() const { return {}; }
    virtual QStringList favouriteFolders() const { return {}; }
    virtual QString tabCaption(int index) const
    {
        Q_UNUSED(index);
        return {};
    } // kind 24
    virtual QStringList tabHistory() const { return {}; }
    virtual QStringList textOperationSets() const { return {}; } // kind 25: those offered
    virtual QString textOperationsCaption() const { return {}; }
    virtual QString clipboardItemCaption() const { return {}; }
    virtual bool fileManagerOnFirstPage() const { return true; } // kind 27
    virtual QString leftPaneFolder() const { return {}; }        // kind 31
    virtual QString documentFolder() const { return {}; }
    virtual QString uploadName() const { return {}; } // kind 32
    struct Connection
    {
        QString user, host, folder;
    };
    virtual QVector<Connection> connections() const { return {}; }
    virtual QString resourceTreeText() const { return {}; } // kind 35
    virtual QString indentUnit() const { return QStringLiteral("  "); }
    virtual QString detailsCaption() const { return QStringLiteral("Részletek"); } // kind 39
    virtual QStringList tidyConfigurations() const { return {}; }                  // kind 40
    virtual QString chosenTidyConfiguration() const { return {}; }
    virtual QString autoRefreshHint() const { return {}; } // kinds 41, 42
};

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
};
