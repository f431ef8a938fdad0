/*
 * Answers the pure virtual calls of IFiles with empty values, null, false or no action, so callers
 * of nrv::files() need no check that a file manager is registered. What IFiles already defines is
 * inherited, so the pending-deletion list really reads, writes and deletes files here.
 */
#pragma once
#include "core/legacy/IFiles.h"

// The file manager before it exists: no remote sites, no selection, workers not started.
class FilesLeast : public IFiles
{
public:
    void edtrecentfilterChange() override {}
    QStringList favouriteFolders() const override { return {}; }
    void mi_renamefileExecute() override {}
    void mi_searchfile1Execute() override {}
    void mi_searchfileItemClick(const QString&) override {}
    void misearchfile4Execute(const QString&) override {}
    void mireopenotherExecute() override {}
    void Recent_FullLoad(int) override {}
    void pgfilesChange() override {}
    void mi_refreshExecute() override {}
    // Null whatever the argument, so callers must test the result before using it.
    IRemoteSite* remoteActive(bool) override { return nullptr; }
    // This three-argument form hides the one-argument overload of IFiles for calls made through a
    // FilesLeast; through an IFiles reference both stay reachable.
    void remoteCreateCloseConnection(const QString&, const QString&, const QString&) override {}
    QString remoteFileDetails(int, const QString&) override { return {}; }
    IRemoteSite* remotefromFileName(const QString&) override { return nullptr; }
    bool remoteOpenFileFromURL(const QString&) override { return false; }
    bool remoteSimple(const QString&, const QString&) override { return false; }
    // The output text is left untouched, so only the false result has meaning.
    bool remoteURLfromFileName(const QString&, QString&) override { return false; }
    void startCheckFileModified() override {}
    void lockFile(const QString&, const QString&, const QString&) override {}
    void addOwnLockFile(const QString&) override {}
    void fileOperation(const QString&, int, const QString&, int, const QString&, const QString&, int) override {}
    void saveListInBackground(const QStringList&, const QString&) override {}
    void CusSave(bool) override {}
    void FocusPathBox() override {}
    QString GetDir() const override { return {}; }
    QString GetSelectedFiles(bool, bool, const QString&) const override { return {}; }
    void Locate(const QString&) override {}
    void cutCopyFiles(int) override {}
    void PasteFiles(const QString&) override {}
    void ShowPropertiesWindow(const QString&) override {}
};
