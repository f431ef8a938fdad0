#pragma once
// What the options pages and their neighbouring panels (highlighters, log, user programs,
// plug-ins, test browsers) need of the main window beyond IDialogHost. The main window
// implements it and registers with nrv::setOptionsHost; until then the least host answers:
// lists in memory, the settings file written straight from the settings grid.
#include <QString>
#include <QStringList>

class UserCommandTable;
class QWidget;

class IOptionsHost
{
public:
    virtual ~IOptionsHost() = default;

    // Caption of the options menu command ("Programbeállítások...").
    virtual QString optionsCommandCaption() const = 0;

    // Reopen list; `markMissing` rebuilds the menus marking missing files.
    virtual void setReopenList(const QStringList& files, bool markMissing) = 0;
    // Test programs of the run menu (section "Testers"); setting them rebuilds the menu.
    virtual QStringList testPrograms() const = 0;
    virtual void setTestPrograms(const QStringList& programs) = 0;
    // Notes and used-actions files in use; saveNotes writes the notes memo.
    virtual QString notesFile() const = 0;
    virtual void setNotesFile(const QString& path) = 0;
    virtual void saveNotes() = 0;
    virtual QString usedActionsFile() const = 0;
    virtual void setUsedActionsFile(const QString& path) = 0;

    // `SaveNRVFile(part)`: the failed saves, empty on success. `startFullSettingsWrite` hands
    // the whole write to a background job and returns at once.
    virtual QStringList saveSettingsFile(int part) = 0;
    virtual void startFullSettingsWrite() = 0;
    // Side effects of a saved options page on the main window: backup timers, Alt+digit
    // jumps, tool bars, bracket pairs, completion key, message colours, link globals,
    // offline references when `referencesChanged`, page-change handler. Settings are already
    // in the grid.
    virtual void applyOptions(bool referencesChanged) = 0;
    // `FullRepaint`: skin reload (`loadSkin`) or fonts and theme colours of every window.
    virtual void repaintSkin(bool loadSkin) = 0;
    virtual void refreshReferenceMenus() = 0;
    virtual void requestDownload(int module, const QString& name) = 0;

    // Documents and panes.
    virtual void openInTab(const QString& path, const QString& jumpTo = QString()) = 0;
    virtual void openNewTextDocument(const QString& text) = 0;
    virtual void showInFileManagerPane(const QString& folder) = 0;
    virtual QString webAddressOf(const QString& fileName) const = 0;   // `GetRemoteWebUrl`
    virtual void refreshPlugins() = 0;
    virtual void clearRunningOperations() = 0;

    // Highlighters: the built-in captions of the highlighter menu, the active document's code
    // (a digit or a file name), writing it applies it at once.
    virtual QStringList builtinHighlighters() const = 0;
    virtual QString highlighterCode() const = 0;
    virtual void setHighlighterCode(const QString& code) = 0;
    // Forgets every document's highlighter file (digit codes stay) and the menu's file items.
    virtual void forgetHighlighterFiles() = 0;

    // Message log: the text (only the active document's part when asked), clearing it.
    virtual QString logText(bool activeOnly) const = 0;
    virtual void clearLog(bool allFiles) = 0;

    // User commands.
    virtual UserCommandTable& userCommands() = 0;
    // `UsedShortCuts`: caption of the command holding the key text; "" or "1" when free.
    virtual QString shortcutOwner(const QString& keyText) const = 0;
    // Names of user operations (recorded macros) a user command may not take.
    virtual QStringList userOperationNames() const = 0;
    // Colour of the main window's colour dialog (Windows colour value).
    virtual int colorDialogColor() const = 0;
};

namespace nrv {
IOptionsHost& optionsHost();
void setOptionsHost(IOptionsHost* host);   // nullptr restores the least host
} // namespace nrv
