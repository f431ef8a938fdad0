#pragma once
// Where a remote file's local working copy lives: below the remote-copies folder, in a folder
// named "user@host", the remote path mirrored under it. The server names the folders and the
// entries, so every part is checked: a name that is empty, "." or "..", or that holds "/" or
// NUL, is refused, and the joined path must stay inside the site's folder.
#include <QString>

class WorkingCopyPath
{
public:
    struct Result
    {
        QString path;  // the local path; empty when refused
        QString error; // Hungarian reason of a refusal
        bool ok() const { return error.isEmpty(); }
    };

    // An entry name as a server lists it: one path part, never a way out of its folder.
    static bool isSafeName(const QString& name);
    // The Hungarian line that says a name was left out.
    static QString refusal(const QString& name);
    // The site's own folder: root + "/" + user + "@" + host.
    static Result siteFolder(const QString& root, const QString& user, const QString& host);
    // The working copy of a remote path ("/" separated; leading and doubled "/" are dropped).
    static Result localPath(const QString& root, const QString& user, const QString& host, const QString& remotePath);
};
