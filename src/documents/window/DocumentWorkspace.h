#pragma once
// The documents area put together for one window: the registry of open documents, the tabs
// that show them, opening and saving, the history rows, lock files, the reopen list and the
// program files that take effect when saved. The window creates one and connects its signals
// to its neighbours; tests build one over a tab widget of their own.
#include <QObject>
#include <memory>

#include "documents/menus/ClipLibraryMenu.h"
#include "documents/model/DocProperties.h"
#include "documents/dialogs/DocumentDialogs.h"
#include "documents/locks/DocumentLocks.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/history/HighlighterEntries.h"
#include "documents/history/HistoryBridge.h"
#include "documents/reopen/ReopenMenus.h"
#include "documents/load/TabOpener.h"
#include "documents/load/HandOver.h"
#include "documents/load/OpenCommands.h"
#include "documents/save/ProgramFileReloader.h"
#include "documents/view/DocumentTabs.h"
#include "editor/highlight/HighlighterStore.h"

class QTabWidget;
class QWidget;

class DocumentWorkspace : public QObject
{
    Q_OBJECT
public:
    // `background` shows while no tab exists (may be null). `locksList`: the list of own lock
    // files (default "Data/lockfiles.lst"). `defs` are read again when their file is saved.
    DocumentWorkspace(LangDefinitions& defs, QTabWidget* page, QWidget* background, DocumentDialogs& dialogs, QObject* parent = nullptr,
                      const QString& locksList = QString());
    ~DocumentWorkspace() override;

    DocumentRegistry& documents() { return m_documents; }
    DocumentTabs& tabs() { return *m_tabs; }
    TabOpener& opener() { return *m_opener; }
    OpenCommands& openCommands() { return *m_openCommands; }
    HandOver& handOver() { return *m_handOver; }
    ReopenMenus& reopen() { return m_reopen; }
    DocumentLocks& locks() { return m_locks; }
    ClipLibraryMenu& clipLibraries() { return m_clipLibraries; }
    // The highlighter definitions the documents are drawn with.
    HighlighterStore& highlighters() { return m_highlighters; }
    // The dialogs every part of the area asks through; another set may take their place.
    DocumentDialogs& dialogs() { return m_dialogs; }
    void setDialogs(DocumentDialogs& dialogs) { m_dialogs.target = &dialogs; }
    // The history rows: read when a document opens, written when it closes.
    DocProperties& history() { return m_rows; }
    HistoryBridge& historyBridge() { return m_history; }

    // At shutdown: every open document with where its view stands into its history row.
    void recordForShutdown();

private:
    // Hands each question to the dialogs set now.
    struct DialogsRelay : DocumentDialogs
    {
        DocumentDialogs* target = nullptr;
        QStringList chooseFilesToOpen(const QString& folder) override { return target->chooseFilesToOpen(folder); }
        QString chooseSaveName(const QString& folder, const QString& name, const QString& filter, int& filterIndex) override
        {
            return target->chooseSaveName(folder, name, filter, filterIndex);
        }
        bool askKey(const QString& prompt, QString& key) override { return target->askKey(prompt, key); }
    };

    DialogsRelay m_dialogs;
    // Before the documents and their tabs: their editors' lexers come from it.
    HighlighterStore m_highlighters;
    DocumentRegistry m_documents;
    DocProperties m_rows;
    HistoryBridge m_history{m_rows};
    HighlighterEntries m_highlighterEntries{m_documents, m_rows};
    DocumentLocks m_locks;
    ReopenMenus m_reopen{m_documents};
    ClipLibraryMenu m_clipLibraries;
    ProgramFileReloader m_reloader;
    std::unique_ptr<DocumentTabs> m_tabs;
    std::unique_ptr<TabOpener> m_opener;
    std::unique_ptr<OpenCommands> m_openCommands;
    std::unique_ptr<HandOver> m_handOver;
};
