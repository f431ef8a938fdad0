#pragma once
// What documents ask of the remote sites (FTP, SFTP) that the file manager keeps: sending a
// saved working copy up, and opening a remote folder or file named by "user@host:path". The
// file manager provides it and app registers it at start. Until then nrv::remoteSites() is
// null: a save keeps the copy marked unsent and says the site does not have it, and a remote
// name says that remote sites come in a later version, and a working copy has no web address.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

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
    // The web address of a working copy by its site's profile (site address and the path below
    // the root path); empty when the file is no working copy or its profile gives no address.
    virtual QString webAddressOf(const QString& /*localCopy*/) const { return {}; }
    // Opens the remote file or folder of a web address below a profile's site address; false
    // when no profile maps it.
    virtual bool openWebAddress(const QString& /*address*/) { return false; }
    // Sites without profiles or connections keep these defaults.
    // Downloads a remote file ("user@host:path") through its site's open connection into
    // `folder`; `done` gets the local file, or an empty name when the transfer failed. False,
    // and `done` is never called, when the site has no open connection.
    virtual bool downloadIntoFolder(const QString& /*remoteName*/, const QString& /*folder*/,
                                    std::function<void(const QString& localFile)> /*done*/)
    {
        return false;
    }
    // "user@host:/folder" of the connection page the file panel shows, while that connection
    // is open; empty on any other page.
    virtual QString shownRemoteFolder() const { return {}; }
    // The local working copy that stands for "user@host:path"; empty when the name is refused
    // (no user, host or path, or a path leaving the site's folder).
    virtual QString workingCopyOf(const QString& /*remoteName*/) const { return {}; }
    // The open connections, closed one at a time at exit. False, with the reason shown, when the
    // first one may not close yet (modified working copies, a running command).
    virtual int connectionCount() const { return 0; }
    // The open connections as the file panel's pages show them, by their index for uploadThrough.
    struct OpenConnection
    {
        QString user;
        QString host;
        QString folder; // the remote folder the connection is in
    };
    virtual QVector<OpenConnection> openConnections() const { return {}; }
    // The selected files of the connection page in front fetched into `folder`, and opened
    // there once fetched when `open`. False, with nothing asked, when no open connection is in
    // front or nothing is selected on it.
    virtual bool downloadShownSelection(const QString& /*folder*/, bool /*open*/) { return false; }
    // Local files sent to the current folder of the open connection of that index. False for
    // an index that names no open connection or an empty list.
    virtual bool uploadThrough(int /*connection*/, const QStringList& /*localFiles*/) { return false; }
    virtual bool closeFirstConnection() { return true; }
    // Asked when the program closes: working copies whose last upload failed are named, with
    // another try of their upload offered. False when the user cancelled the close.
    virtual bool allowsClosing() { return true; }
};

namespace nrv {
RemoteSites* remoteSites();
void setRemoteSites(RemoteSites* sites); // nullptr: no remote sites
} // namespace nrv
