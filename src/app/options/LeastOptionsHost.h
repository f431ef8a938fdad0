/*
 * Stands in for the options host with plain members. What a setter or an open request receives is
 * stored, and the matching getter or the public field gives it back. Of the stored values only the
 * tester list reaches the settings file, through saveSettingsFile; the others last as long as the
 * object. Calls that would act on a window have empty bodies.
 */
#pragma once
// The options host until the main window registers: lists in memory, the settings file written
// from the current settings grid, everything that needs a window left undone.
#include <QHash>

#include "app/options/IOptionsHost.h"
#include "app/options/UserCommandTable.h"

class LeastOptionsHost : public IOptionsHost
{
public:
    QString optionsCommandCaption() const override { return QStringLiteral("&Programbeállítások..."); }
    void setReopenList(const QStringList& files, bool) override { reopen = files; }
    QStringList testPrograms() const override { return testers; }
    void setTestPrograms(const QStringList& programs) override { testers = programs; }
    QString notesFile() const override { return notes; }
    void setNotesFile(const QString& path) override { notes = path; }
    void saveNotes() override {}
    QString usedActionsFile() const override { return usedActions; }
    void setUsedActionsFile(const QString& path) override { usedActions = path; }
    QStringList saveSettingsFile(int part) override;
    void startFullSettingsWrite() override {}
    void applyOptions(bool) override {}
    void repaintSkin(bool) override {}
    void refreshReferenceMenus() override {}
    void requestDownload(int, const QString&) override {}
    // Nothing is opened; the path is appended to a list, in call order and with duplicates kept.
    void openInTab(const QString& path, const QString&) override { opened << path; }
    void openNewTextDocument(const QString& text) override { newDocuments << text; }
    void showInFileManagerPane(const QString&) override {}
    // The name comes back unchanged, with no address built from it.
    QString webAddressOf(const QString& fileName) const override { return fileName; }
    void refreshPlugins() override {}
    void clearRunningOperations() override {}
    QStringList builtinHighlighters() const override;
    QString highlighterCode() const override { return code; }
    void setHighlighterCode(const QString& c) override { code = c; }
    void forgetHighlighterFiles() override;
    QString logText(bool) const override { return log; }
    // Both values of the flag empty the one log text, as there are no separate parts to choose
    // from.
    void clearLog(bool) override { log.clear(); }
    UserCommandTable& userCommands() override { return commands; }
    // Only the argument is lowered, so entries must be stored in lower case: "Ctrl+S" finds the
    // key "ctrl+s", but an entry stored as "Ctrl+S" is never found. An unknown key gives an empty
    // caption.
    QString shortcutOwner(const QString& keyText) const override { return shortcutOwners.value(keyText.toLower()); }
    QStringList userOperationNames() const override { return {}; }
    int colorDialogColor() const override { return 0; }

    // The fields are public, so code holding the concrete type can fill them or read what was
    // recorded without going through the interface.
    QStringList reopen;
    QStringList testers;
    QString notes;
    QString usedActions;
    QStringList opened;
    QStringList newDocuments;
    QString code;
    QString log;
    UserCommandTable commands;
    QHash<QString, QString> shortcutOwners;   // lower-case key text -> caption
};
