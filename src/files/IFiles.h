#pragma once
// What the application core asks of the file manager, workspaces and remote sites: open
// connections and their unsaved copies, remote work in progress, workspaces, the file-manager
// pane and the lists of files to delete later. The defaults answer as if no connection, pane or
// workspace existed; the pending-deletion lists already work on their files.
#include <QString>
#include <QStringList>

class QWidget;

class IFiles
{
public:
    virtual ~IFiles() = default;

    // Open remote connections (the connection tabs of the file manager), in tab order.
    virtual QStringList openConnections() const { return {}; }
    // Remote paths of the modified local copies of that connection, one a line; empty when none.
    virtual QString remoteCheckFiles(const QString& connection) const { return {}; }
    // Closes the connection and its tab; false when it stayed open.
    virtual bool remoteCreateCloseConnection(const QString& connection) { return true; }
    virtual void disconnectAll() {}
    // Operations running on remote computers.
    virtual int remoteOperationsCount() const { return 0; }
    virtual void remoteConnectionAddDel(const QString& name, bool remove) {}

    // Workspaces: the last one by name (setting 254); documents opened only with `withDocuments`.
    virtual bool SaveSpace_Simple(int mode, int flag1, int flag2) { return true; }
    virtual void LoadSpace(const QString& name, bool atStartup, bool withDocuments, bool shiftHeld) {}
    virtual void SpaceBeolvas() {}

    // The left file-manager pane.
    virtual void CreateFileManagers(QWidget* parent, const QString& folder) {}
    virtual void FreeFileManagers() {}
    virtual bool hasFileManager() const { return false; }
    virtual void ChangeDir(const QString& folder) {}

    // A list of files to delete later, kept in `listFile` (one name a line). At start the listed
    // files are deleted and the list file goes; the names are returned.
    virtual QStringList deleteListed(const QString& listFile);
    // Deletes every listed file now and empties the list.
    virtual void deleteAll(const QString& listFile) { deleteListed(listFile); }
    // Adds a file to the list.
    virtual void addToList(const QString& listFile, const QString& fileName);
};

namespace nrv {
IFiles& files();
void setFiles(IFiles* f);
} // namespace nrv
