#pragma once
// The two panels of the input dialog for workspaces: "pMunka" saves the workspace in use (under
// its own or a new name, with a choice of parts) and puts parts of the program back to their
// defaults; "pMunkaBe" lists the workspaces and their files, opens a file, removes one from the
// workspace in use, deletes a workspace and loads another.
#include <functional>

#include "core/panels/InputPanel.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class WorkspaceStore;
class PanelRegistry;

// What the panels ask of the rest of the program.
struct WorkspacePanelServices
{
    WorkspaceStore* store = nullptr;
    std::function<void(bool goTo)> clearSearches;           // the find window's histories emptied
    std::function<void()> resetToolBars;                    // every tool bar and panel back on its dock
    std::function<void()> clearAddresses;                   // the visited web and server addresses
    std::function<void()> resetColours;                     // the colour dialog's own colours
    std::function<bool(const QString& file)> closeDocument; // asks to save; false when it stays
    std::function<void(const QString& entry)> openEntry;    // a file, or a web address
    std::function<void()> refreshMenu;
    std::function<bool()> keepSearches; // mi_spacekeep: a load adds to the histories
};

class WorkspaceSavePanel : public InputPanel
{
    Q_OBJECT
public:
    WorkspaceSavePanel(InputPanelHost& host, WorkspacePanelServices services);

    // Shows the panel for the workspace in use and runs the dialog.
    void open(const QString& caption);
    void prepareToShow() override;

private:
    void save(bool asCopy);
    void restoreDefaults();

    WorkspacePanelServices m_services;
    QGroupBox* m_nameGroup = nullptr;
    QLineEdit* m_name = nullptr;
    QString m_openedWith;
};

class WorkspaceOpenPanel : public InputPanel
{
    Q_OBJECT
public:
    WorkspaceOpenPanel(InputPanelHost& host, WorkspacePanelServices services);

    // Shows the panel, and loads the workspace the user chose.
    void open(const QString& caption);

private:
    void refresh();
    QString chosenName() const;
    void listFiles();
    void deleteWorkspace();
    void openFile();
    void removeFile();

    WorkspacePanelServices m_services;
    QListWidget* m_spaces = nullptr;
    QListWidget* m_files = nullptr;
    QGroupBox* m_filesGroup = nullptr;
    QCheckBox* m_clearSearches = nullptr;
    bool m_load = false;
};

// Registers both panels; the services are read when a panel is made.
void registerWorkspacePanels(PanelRegistry& registry, std::function<WorkspacePanelServices()> services);
