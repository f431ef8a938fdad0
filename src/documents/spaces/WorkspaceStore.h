#pragma once
// Workspaces: the saved state of the user's work in "Spaces/<name>.spc" below the data folder
// (UTF-16 LE with a byte-order mark). The open documents and the active one are kept here;
// everything else (histories, tool bars, colours ...) comes from the sections the areas
// register with WorkspaceSections.
//
// A save writes "Spaces/last.tmp" and then moves it over the .spc; the .spc it replaces is
// copied to a ".bck" first and that copy is removed only after the move, so a crash at any
// moment leaves either the old or the new workspace. The close saves in two passes: the
// active document while every tab still exists (mode 2), then the rest into the same
// "last.tmp" (mode 3). The default workspace "lstspc0" is shown as "<Alapértelmezett>".
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/spaces/WorkspaceSections.h"

// What a workspace needs of the open documents.
class WorkspaceDocuments
{
public:
    virtual ~WorkspaceDocuments() = default;
    virtual QString activeFile() const = 0;
    // The files of the open documents in tab order, also of tabs not read yet; a document
    // without a file has none.
    virtual QStringList openFileList() const = 0;
    // Closes every document, asking to save the changed ones; false when the user kept one.
    virtual bool closeAll() = 0;
    // Opens the files as tabs that read their file when first shown, and shows `active` (when
    // among them).
    virtual void openFiles(const QStringList& files, const QString& active) = 0;
    // A new text document holding `text` (the start-up with Shift held).
    virtual void openNote(const QString& text) = 0;
    // A web address as a page of the browser window.
    virtual void openWebPage(const QString& address) = 0;
};

class WorkspaceStore : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Full = 1, ActiveFileOnly = 2, Complete = 3 };

    explicit WorkspaceStore(WorkspaceDocuments& documents, WorkspaceSections& sections = nrv::workspaceSections(),
                            QObject* parent = nullptr);

    static QString defaultName() { return QStringLiteral("lstspc0"); }
    // "<Alapértelmezett>" for the default workspace, the name itself for any other.
    static QString displayName(const QString& name);
    // The other way: the display name of the default workspace gives "lstspc0".
    static QString nameFromDisplay(const QString& text);
    static QString folder(); // "Spaces" below the data folder, without a trailing slash
    static QString fileOf(const QString& name);
    static QString currentName(); // setting 254, "lstspc0" when empty
    // The parts the settings ask for (285-290).
    static WorkspaceParts partsFromSettings();

    // The workspaces of the folder, names up to their first "."; the default one first when
    // its file exists (as "lstspc0").
    static QStringList names();
    // The documents a workspace file lists ([OpenedFiles] F0, F1 ... up to the first empty one,
    // a leading "|" dropped); empty when the file cannot be read.
    static QStringList filesOf(const QString& fileName);

    // Saves the workspace `name` with `parts`; `current` is the workspace in use. False when the
    // save was refused or failed (with a message unless the matching quiet flag is set).
    bool save(const QString& name, const WorkspaceParts& parts, const QString& current, Mode mode, bool quietFolder, bool quietName);
    // The current workspace with the parts of the settings.
    bool saveCurrent(Mode mode, bool quietFolder, bool quietName);

    // Loads a workspace by name or file name. `loadFiles` opens its documents; `shiftAtStart`
    // opens the resource-saving tips first. False when nothing was loaded.
    bool load(const QString& name, const WorkspaceLoad& how, bool loadFiles, bool shiftAtStart = false);

signals:
    // The current workspace became another one (a load, a save under a new name).
    void currentChanged(const QString& name);
    // A save under a new name made a workspace file; the lists of workspaces are out of date.
    void listChanged();

private:
    void refuseName(bool quiet) const;
    void failed(const QString& caption, bool quiet) const;
    QStringList openedFilesToKeep() const;

    WorkspaceDocuments& m_documents;
    WorkspaceSections& m_sections;
};
