#pragma once
// What the shared context menu's kinds list, each provided by the feature that has it: the
// composition registers a feature's provider in UniversalMenuSources. A kind whose provider
// is not registered shows nothing of it, rather than stale items.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// Kind 7: the time the date items show. Without one, the system's clock.
class MenuClock
{
public:
    virtual ~MenuClock() = default;
    virtual QDateTime now() const = 0;
    // The system's time text ("09:07:45").
    virtual QString timeText(const QTime& time) const = 0;
};

// Kind 14: the addresses of the browser history.
class BrowserHistorySource
{
public:
    virtual ~BrowserHistorySource() = default;
    virtual QStringList browserHistory() const = 0;
};

// Kind 15: the program's user commands.
class UserCommandSource
{
public:
    virtual ~UserCommandSource() = default;
    virtual bool userCommandsAvailable() const = 0;
    virtual QStringList userCommands() const = 0;
};

// Kind 16: whether the tool bars are locked.
class ToolBarState
{
public:
    virtual ~ToolBarState() = default;
    virtual bool toolBarsLocked() const = 0;
};

// Kind 17: the language blocks' values, in the table's order.
class LanguageBlockSource
{
public:
    virtual ~LanguageBlockSource() = default;
    virtual QStringList languageBlockValues() const = 0;
};

// Kind 22: the clip libraries and the one loaded.
class ClipLibrarySource
{
public:
    virtual ~ClipLibrarySource() = default;
    virtual QStringList clipLibraries() const = 0;
    virtual QString loadedClipLibrary() const = 0;
};

// Kinds 23 and 31: the folders of the documents.
class DocumentFolderSource
{
public:
    virtual ~DocumentFolderSource() = default;
    virtual QString saveDialogFolder() const = 0;
    virtual QStringList standardFolders() const = 0;
    virtual QString documentFolder() const = 0; // the active document's; empty without a file
};

// Kinds 23, 27 and 31: the file manager's panes.
class FilePaneSource
{
public:
    virtual ~FilePaneSource() = default;
    virtual QStringList favouriteFolders() const = 0;
    virtual bool fileManagerOnFirstPage() const = 0;
    virtual QString leftPaneFolder() const = 0;
};

// Kind 24: the tabs' captions and the tab history.
class TabSource
{
public:
    virtual ~TabSource() = default;
    virtual QString tabCaption(int index) const = 0;
    virtual QStringList tabHistory() const = 0;
};

// Kind 25: the text-operation sets offered for a directed paste.
class TextSetSource
{
public:
    virtual ~TextSetSource() = default;
    virtual QStringList textOperationSets() const = 0;
    virtual QString textOperationsCaption() const = 0;
};

// Kind 25: the caption of the clipboard's picture item.
class ClipboardSource
{
public:
    virtual ~ClipboardSource() = default;
    virtual QString clipboardItemCaption() const = 0;
};

// Kind 32: the upload's file name and the remote connections.
class UploadSource
{
public:
    virtual ~UploadSource() = default;
    struct Connection
    {
        QString user, host, folder;
    };
    virtual QString uploadName() const = 0;
    virtual QVector<Connection> connections() const = 0;
};

// Kind 35: the resource tree as text, its levels indented by a unit.
class ResourceTreeSource
{
public:
    virtual ~ResourceTreeSource() = default;
    virtual QString resourceTreeText() const = 0;
    virtual QString indentUnit() const = 0;
};

// Kind 40: Tidy's configurations and the one chosen.
class TidySource
{
public:
    virtual ~TidySource() = default;
    virtual QStringList tidyConfigurations() const = 0;
    virtual QString chosenTidyConfiguration() const = 0;
};

// Kinds 41 and 42: the hint of the comparison's automatic refresh.
class ComparisonRefreshSource
{
public:
    virtual ~ComparisonRefreshSource() = default;
    virtual QString autoRefreshHint() const = 0;
};

// The providers registered for the kinds; nullptr: none.
struct UniversalMenuSources
{
    const MenuClock* clock = nullptr;
    const BrowserHistorySource* browserHistory = nullptr;
    const UserCommandSource* userCommands = nullptr;
    const ToolBarState* toolBars = nullptr;
    const LanguageBlockSource* languageBlocks = nullptr;
    const ClipLibrarySource* clipLibraries = nullptr;
    const DocumentFolderSource* documentFolders = nullptr;
    const FilePaneSource* filePanes = nullptr;
    const TabSource* tabs = nullptr;
    const TextSetSource* textSets = nullptr;
    const ClipboardSource* clipboard = nullptr;
    const UploadSource* upload = nullptr;
    const ResourceTreeSource* resourceTree = nullptr;
    const TidySource* tidy = nullptr;
    const ComparisonRefreshSource* comparison = nullptr;
};
