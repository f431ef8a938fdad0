#pragma once
// The input dialog of the tests: every area's panels registered over fakes of the capabilities,
// the options' storage in memory with the settings file written straight from the grid.
#include <QFile>

#include "PanelTestSupport.h"
#include "../../editor/WindowHostTestSupport.h"
#include "app/options/AppPanels.h"
#include "app/options/InputDialog.h"
#include "app/options/OptionsStorage.h"
#include "app/options/SkinPainter.h"
#include "core/messages/EventLog.h"
#include "core/operations/RunningOperationsPanel.h"
#include "core/settings/SettingsGrid.h"
#include "core/settings/SettingsIni.h"
#include "documents/DocumentPanels.h"
#include "editor/completion/EditHelpsPanel.h"
#include "editor/options/EditorOptionsPages.h"
#include "editor/spelling/SpellPanel.h"
#include "editor/highlight/HighlighterChooserPanel.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/spelling/SpellChecker.h"
#include "editor/spelling/SpellService.h"
#include "preview/PreviewPanels.h"
#include "preview/TestProgramList.h"
#include "tools/ToolsPanels.h"
#include "tools/userprograms/UserCommandTable.h"
#include "utils/IniFile.h"

// Keeps the settings file and counts the repaints the appearance page asks for.
class FakeOptionsStorage : public OptionsStorage, public SkinPainter
{
public:
    explicit FakeOptionsStorage(TestProgramList& testers) : m_testers(testers) {}

    QStringList reopenList() const override { return reopen; }
    void setReopenList(const QStringList& files, bool) override { reopen = files; }
    QString notesFile() const override { return notes; }
    void setNotesFile(const QString& path) override { notes = path; }
    void saveNotes() override {}
    QString usedActionsFile() const override { return usedActions; }
    void setUsedActionsFile(const QString& path) override { usedActions = path; }
    // The grid and the test programs, as the settings writer writes them.
    QStringList saveSettingsFile(int part) override
    {
        if (part != 0 && part != 1)
            return {};
        if (!grid)
            return {QStringLiteral("config.ini")};
        IniFile ini;
        ini.load(settingsPath());
        grid->writeTo(ini);
        ini.writePrefixedList(QStringLiteral("Testers"), QStringLiteral("F"), m_testers.programs());
        QString error;
        if (!ini.save(&error))
            return {settingsPath() + QStringLiteral(": ") + error};
        return {};
    }
    void startFullSettingsWrite() override {}
    void repaintSkin(bool loadSkin) override { repaints.append(loadSkin); }

    SettingsGrid* grid = nullptr; // the grid the settings file is written from
    QStringList reopen;
    QList<bool> repaints; // each repaint: whether the skin was loaded
    QString notes;
    QString usedActions;

private:
    TestProgramList& m_testers;
};

// The capabilities every area's panels are registered over.
struct PanelFakes
{
    PanelFakes() { registerAll(nrv::panels()); }
    ~PanelFakes() { nrv::panels().clear(); }

    void registerAll(PanelRegistry& registry)
    {
        registry.clear();
        registerAppPanels(registry, storage, storage, log, document, opener, commands);
        registerCorePanels(registry);
        registerEditorPanels(registry, document, opener, highlighters);
        registerEditorOptionsPages(registry);
        registerEditHelpsPanel(registry, opener, {});
        registerSpellPanel(registry, spelling);
        registerDocumentPanels(registry, opener, [this] { return history; });
        registerToolsPanels(registry, userCommands, commands, document, opener, {});
        registerPreviewPanels(registry, testers, document);
    }

    HighlighterStore highlighters;
    TestProgramList testers;
    FakeOptionsStorage storage{testers};
    EventLog log;
    FakeDocument document;
    FakeOpener opener;
    FakeCommandNames commands;
    FakeHelp help;
    UserCommandTable userCommands;
    SpellChecker spellChecker;
    SpellService spelling{spellChecker, {}};
    QStringList history; // the document history's file names
};
