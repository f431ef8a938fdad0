#pragma once
// The feature areas and wirings a main window carries, for the composition and the classes that
// connect them to each other. The window makes those that build its docks and menus; the
// composition fills in the ones it makes once the settings records exist (text sets, completion).
class BackupWiring;
class ComparisonCommands;
class CompletionFeature;
class ContextMenuHost;
class DownloadCentre;
class ExternalProgramsFeature;
class FileManagerFeature;
class UrlDetailsPage;
class LangActions;
class EmmetCommand;
class ProgramUpdates;
class LangDefinitions;
class MarkupInserter;
class Notes;
class TemplateInsertion;
class OutlineFeature;
class PreviewFeature;
class TableEditorFeature;
class TextSetsFeature;
class UserOperationsFeature;
class Workspaces;

struct FeatureSet
{
    // The language definitions the editors, their commands and the features read; the window's
    // maker owns them and keeps them until the window and its features are gone.
    LangDefinitions* langDefinitions = nullptr;
    // The previews, browser tabs and the commands on their pages.
    PreviewFeature* preview = nullptr;
    // The document overview: a structure tree per document.
    OutlineFeature* outline = nullptr;
    // The one routine through which the HTML tools insert their markup.
    MarkupInserter* markup = nullptr;
    // The numbered code templates filled, wrapped and inserted through it.
    TemplateInsertion* templates = nullptr;
    // The bottom tool panel with the table editor and its commands.
    TableEditorFeature* tableEditor = nullptr;
    // The recorded user operations: their recorder, panel, commands and file.
    UserOperationsFeature* userOperations = nullptr;
    // The file panel: the local file manager, the loaded documents and their commands.
    FileManagerFeature* fileManager = nullptr;
    // The popup window's page of a web address's details.
    UrlDetailsPage* addressDetails = nullptr;
    // The add-on components from the maker's server.
    DownloadCentre* downloadCentre = nullptr;
    // The check for a newer release of the program and its installation.
    ProgramUpdates* programUpdates = nullptr;
    // Tidy, the command-output list, the user commands and the command palette.
    ExternalProgramsFeature* externalPrograms = nullptr;
    // The text-operation sets.
    TextSetsFeature* textSets = nullptr;
    // The clips panel, the clip libraries and the completion lists.
    CompletionFeature* completion = nullptr;
    // The shared context menu and the used-actions history; the features contribute their items.
    ContextMenuHost* contextMenus = nullptr;
    // The language-dependent commands of the active editor (selection, go-to, format, mode).
    LangActions* langActions = nullptr;
    // Ctrl+E and the Emmet completion list.
    EmmetCommand* emmet = nullptr;
    // The comparison panel's commands.
    ComparisonCommands* comparison = nullptr;
    // The backups of documents and their commands.
    BackupWiring* backups = nullptr;
    // The workspaces: the saved documents and layout, their menu and the passes of start and close.
    Workspaces* workspaces = nullptr;
    // The notes page of the left panel and its command.
    Notes* notes = nullptr;
};
