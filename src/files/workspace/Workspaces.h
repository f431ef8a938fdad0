#pragma once
// The workspaces: the store over the window's documents, the sections the workspace keeps
// itself (the visited web addresses, the colour dialog's own colours, the new-page wizard's
// defaults, the file panel's page), the "Munkakörnyezet" menu and its commands, and the passes
// of the start and the close. The window keeps its own layout in sections of its own.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/spaces/WorkspaceSections.h"
#include "documents/spaces/WorkspaceStore.h"
#include "files/workspace/WorkspacePanels.h"

class DocumentWorkspace;
class FileManagerFeature;
class QMenu;
class WebPages;
class WindowHost;
class WindowTable;

class Workspaces : public QObject, public WorkspacePanelHost
{
    Q_OBJECT
public:
    // `windows` holds the input dialog; `files` (may be null) is the file panel, whose page the
    // workspace keeps; `webPages` (may be null) opens web addresses and keeps the visited ones.
    Workspaces(WindowHost& host, DocumentWorkspace& documents, WindowTable& windows, FileManagerFeature* files, WebPages* webPages);
    ~Workspaces() override;

    WorkspaceStore& store() override { return *m_store; }

    // The start-up's load of the workspace in use; its documents when setting 28 asks for them.
    void loadAtStart(bool shiftAtStart);
    // The close's two passes: the active document while every tab exists, then the rest.
    void saveBeforeClose();
    void completeAtClose();

    // The workspace entries of the menu (after its fixed entries), the current one checked.
    // With `ask`, an empty folder offers to open it.
    void fillMenu(bool ask);
signals:
    // The user asked for the find window's histories emptied (the go-to list too, or not).
    void searchHistoriesResetWanted(bool goTo);

private:
    // What the workspace panels ask.
    void clearSearches(bool goTo) override { emit searchHistoriesResetWanted(goTo); }
    void resetToolBars() override;
    void clearAddresses() override;
    void resetColours() override;
    bool closeDocument(const QString& file) override;
    void openEntry(const QString& entry) override;
    void refreshMenu() override { fillMenu(false); }

    class Documents;
    void registerSections();
    void chooseFromMenu(const QString& name);
    // A panel of the input dialog, made with the dialog when needed.
    template <typename Panel> Panel* panel(const char* name) const;
    // The new-page wizard's kept defaults, as loaded or last saved.
    struct NewPageDefaults
    {
        bool keep = false;
        QHash<QString, QString> fields; // workspace key -> text
    };
    // A panel of the input dialog when the dialog has been made; never makes it.
    QWidget* existingPanel(const char* name) const;
    static NewPageDefaults newPageOf(QWidget* wizard);
    static void applyNewPage(QWidget* wizard, const NewPageDefaults& values);
    // Whether a load keeps the searched texts and jumps ("mi_spacekeep").
    bool keepSearches() const override;

    WindowHost& m_host;
    DocumentWorkspace& m_docs;
    WindowTable& m_windows;
    FileManagerFeature* m_files;
    WebPages* m_webPages;
    std::unique_ptr<Documents> m_documents;
    std::unique_ptr<WorkspaceStore> m_store;
    QPointer<QMenu> m_menu;
    int m_fixedEntries = 0;
    std::optional<NewPageDefaults> m_newPage;
    bool m_savePending = false;        // a save after opened documents is queued
    OwnedWorkspaceSections m_sections; // last: its sections call into the members above
};
