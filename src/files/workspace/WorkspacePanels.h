#pragma once
// The two panels of the input dialog for workspaces: "pMunka" saves the workspace in use (under
// its own or a new name, with a choice of parts) and puts parts of the program back to their
// defaults; "pMunkaBe" lists the workspaces and their files, opens a file, removes one from the
// workspace in use, deletes a workspace and loads another.
#include "core/panels/InputPanel.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class WorkspaceStore;
class PanelRegistry;

// What the panels ask of the workspaces and, through them, of the rest of the program.
class WorkspacePanelHost
{
public:
    virtual ~WorkspacePanelHost() = default;
    virtual WorkspaceStore& store() = 0;
    virtual void clearSearches(bool goTo) = 0;           // the find window's histories emptied
    virtual void resetToolBars() = 0;                    // every tool bar and panel back on its dock
    virtual void clearAddresses() = 0;                   // the visited web and server addresses
    virtual void resetColours() = 0;                     // the colour dialog's own colours
    virtual bool closeDocument(const QString& file) = 0; // asks to save; false when it stays
    virtual void openEntry(const QString& entry) = 0;    // a file, or a web address
    virtual void refreshMenu() = 0;
    virtual bool keepSearches() const = 0; // mi_spacekeep: a load adds to the histories
};

class WorkspaceSavePanel : public InputPanel
{
    Q_OBJECT
public:
    WorkspaceSavePanel(InputPanelHost& host, WorkspacePanelHost& workspaces);

    // Shows the panel for the workspace in use and runs the dialog.
    void open(const QString& caption);
    void prepareToShow() override;

private:
    void save(bool asCopy);
    void restoreDefaults();

    WorkspacePanelHost& m_workspaces;
    QGroupBox* m_nameGroup = nullptr;
    QLineEdit* m_name = nullptr;
    QString m_openedWith;
};

class WorkspaceOpenPanel : public InputPanel
{
    Q_OBJECT
public:
    WorkspaceOpenPanel(InputPanelHost& host, WorkspacePanelHost& workspaces);

    // Shows the panel, and loads the workspace the user chose.
    void open(const QString& caption);

private:
    void refresh();
    QString chosenName() const;
    void listFiles();
    void deleteWorkspace();
    void openFile();
    void removeFile();

    WorkspacePanelHost& m_workspaces;
    QListWidget* m_spaces = nullptr;
    QListWidget* m_files = nullptr;
    QGroupBox* m_filesGroup = nullptr;
    QCheckBox* m_clearSearches = nullptr;
    bool m_load = false;
};

// Registers both panels.
void registerWorkspacePanels(PanelRegistry& registry, WorkspacePanelHost& workspaces);
