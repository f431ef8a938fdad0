#pragma once
// The services of the file manager, workspaces and remote sites that the rest of the program
// uses: open connections and their working copies, remote work in progress, workspaces, the
// file-manager pane, background file jobs and the lists of files to delete later. The file
// manager registers an implementation with nrv::setFiles(); until then FilesLeast answers as if
// no connection, pane or workspace existed (the pending-deletion lists already work on files).
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

// One remote site connection (FTP or SFTP/SCP).
class IRemoteSite
{
public:
    virtual ~IRemoteSite() = default;
    virtual void ChangeDir(const QString& folder, int flag) = 0;
    // Marked (else selected) entries, one per line, with the remote folder when withFolder.
    virtual QString CollectSelected(bool withFolder) = 0;
    virtual void DownloadSelected(const QStringList& names, bool openAfter, const QString& targetFolder) = 0;
    virtual QString LocalDir(const QString& dropFileName) = 0;
    virtual void RenameSelected() = 0;
    virtual void ShowTab() = 0;
    // File names one per line; empty means the active document.
    virtual void UploadFiles(const QString& fileNames) = 0;
    // Whom the connection serves (its profile's user name and host).
    virtual QString userName() const { return {}; }
    virtual QString hostName() const { return {}; }
};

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

    // What documents and the editor use.
    virtual void edtrecentfilterChange() = 0;
    virtual QStringList favouriteFolders() const = 0;
    virtual void mi_renamefileExecute() = 0;
    virtual void mi_searchfile1Execute() = 0;
    virtual void mi_searchfileItemClick(const QString& historyEntry) = 0;
    virtual void misearchfile4Execute(const QString& path) = 0;
    virtual void mireopenotherExecute() = 0;
    virtual void Recent_FullLoad(int mode) = 0;
    virtual void pgfilesChange() = 0;
    virtual void mi_refreshExecute() = 0;

    // Remote sites. The active page's connection (only when the panel shows with a listing
    // loaded, with onlyLoaded), or null on local pages.
    virtual IRemoteSite* remoteActive(bool onlyLoaded) = 0;
    virtual void remoteCreateCloseConnection(const QString& user, const QString& host, const QString& fileName) = 0;
    // Kind 6: "user@host:path" of a working copy; kind 7: "1" when the text has that form.
    virtual QString remoteFileDetails(int kind, const QString& fileName) = 0;
    virtual IRemoteSite* remotefromFileName(const QString& fileName) = 0;
    virtual bool remoteOpenFileFromURL(const QString& address) = 0;
    virtual bool remoteSimple(const QString& fileName, const QString& command) = 0;
    virtual bool remoteURLfromFileName(const QString& fileName, QString& url) = 0;
    // Uploads a saved working copy through the connection of the profile with this user and
    // host. True only once the site holds the file; a queued or failed upload gives false.
    virtual bool remoteUploadWorkingCopy(const QString& user, const QString& host, const QString& fileName)
    {
        return false;
    }

    // Workers.
    virtual void startCheckFileModified() = 0;                       // TCheckTheFileModified
    virtual void lockFile(const QString& fileName, const QString& extra, const QString& mode) = 0;   // TLockFile
    virtual void addOwnLockFile(const QString& path) = 0;
    virtual void fileOperation(const QString& source, int mode, const QString& target, int flag,
                               const QString& command, const QString& caption, int number) = 0;   // TFileOperation
    virtual void saveListInBackground(const QStringList& lines, const QString& fileName) = 0;       // TFileOperation2 mode 1
    virtual void CusSave(bool save) = 0;

    // The file-manager pane.
    virtual void FocusPathBox() = 0;
    virtual QString GetDir() const = 0;
    virtual QString GetSelectedFiles(bool firstOnly, bool withFolder, const QString& separator) const = 0;
    virtual void Locate(const QString& path) = 0;
    virtual void cutCopyFiles(int mode) = 0;                          // 0 cut, 1 copy
    virtual void PasteFiles(const QString& folder) = 0;
    virtual void ShowPropertiesWindow(const QString& path) = 0;
};

namespace nrv {
IFiles& files();
void setFiles(IFiles* f);   // nullptr restores the least implementation
} // namespace nrv
