#pragma once
// What documents ask of the remote sites (FTP, SFTP) that the file manager keeps: sending a
// saved working copy up, and opening a remote folder or file named by "user@host:path". The
// file manager provides it and app registers it at start. Until then nrv::remoteSites() is
// null: a save keeps the copy marked unsent and says the site does not have it, and a remote
// name says that remote sites come in a later version.
#include <QString>

class RemoteSites
{
public:
    virtual ~RemoteSites() = default;
    // Uploads a saved working copy of the site "user@host" (either part may be empty): through
    // the active connection when it serves that user or host, else by a one-off transfer. True
    // only once the site holds the file; a queued or failed upload gives false.
    virtual bool uploadWorkingCopy(const QString& user, const QString& host, const QString& localCopy) = 0;
    // Shows the remote folder in a connection of the file manager.
    virtual void openFolder(const QString& user, const QString& host, const QString& path) = 0;
    // Downloads a remote file ("user@host:path") into its working copy and opens it; false
    // when it could not.
    virtual bool openFile(const QString& remoteName) = 0;
};

namespace nrv {
RemoteSites* remoteSites();
void setRemoteSites(RemoteSites* sites); // nullptr: no remote sites
} // namespace nrv
