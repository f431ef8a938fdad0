#pragma once
// The main window's side of the options pages: settings file, test programs, reopen list, the
// side effects of saved options, skins, highlighters, user commands, shortcuts and the log.
// TfrmMain owns one and registers it with nrv::setOptionsHost while it lives.
#include <QStringList>

#include "app/options/IOptionsHost.h"
#include "app/options/UserCommandTable.h"

class RunMenu;
class TfrmMain;

class MainWindowOptionsHost : public IOptionsHost
{
public:
    explicit MainWindowOptionsHost(TfrmMain* main);
    ~MainWindowOptionsHost() override;

    QString optionsCommandCaption() const override;
    void setReopenList(const QStringList& files, bool markMissing) override;
    QStringList testPrograms() const override;
    void setTestPrograms(const QStringList& programs) override;
    QString notesFile() const override;
    void setNotesFile(const QString& path) override;
    void saveNotes() override;
    QString usedActionsFile() const override;
    void setUsedActionsFile(const QString& path) override;
    QStringList saveSettingsFile(int part) override;
    void startFullSettingsWrite() override;
    void applyOptions(bool referencesChanged) override;
    void repaintSkin(bool loadSkin) override;
    void refreshReferenceMenus() override {}
    void requestDownload(int module, const QString& name) override;
    void openInTab(const QString& path, const QString& jumpTo = QString()) override;
    void openNewTextDocument(const QString& text) override;
    void showInFileManagerPane(const QString& folder) override;
    QString webAddressOf(const QString& fileName) const override { return fileName; }
    void refreshPlugins() override;
    void clearRunningOperations() override {}
    QStringList builtinHighlighters() const override;
    QString highlighterCode() const override;
    void setHighlighterCode(const QString& code) override;
    void forgetHighlighterFiles() override;
    QString logText(bool activeOnly) const override;
    void clearLog(bool allFiles) override;
    UserCommandTable& userCommands() override;
    QString shortcutOwner(const QString& keyText) const override;
    QStringList userOperationNames() const override;
    int colorDialogColor() const override { return 0; }

    // The user-command table is a working copy of the tool windows' rows: loaded before the
    // user programs page shows, stored back after it closed.
    void loadUserCommands();
    void storeUserCommands();
    // Reopen list as the main window keeps it (the settings records).
    QStringList reopenList() const;
    // `UjranyitFrissit` (least form): the reopen menu `pReopen` from the list; with
    // `markMissing` local files that are gone get a warning icon.
    void rebuildReopenMenu(bool markMissing);
    // The run menu of the test programs (made by the main window's option wiring).
    void setRunMenu(RunMenu* menu) { m_runMenu = menu; }
    RunMenu* runMenu() const { return m_runMenu; }
    // Key of the active document for per-document entries: its file, else its tab caption.
    QString activeDocumentKey() const;

private:
    TfrmMain* m_main;
    UserCommandTable m_commands;
    QStringList m_testers;       // used when no settings life cycle runs (tests)
    QStringList m_reopen;
    QString m_usedActions;
    bool m_fullWritePending = false;
    bool m_commandsLoaded = false;
    RunMenu* m_runMenu = nullptr;
};
