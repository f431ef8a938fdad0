#pragma once
// Remote references: "user@host:path" names a file or ("/" at its end) a folder of a site;
// the local working copy of such a file lives below the remote-copies folder in a first
// sub-folder "user@host". Opening one starts the file manager's connection or download.
#include <QString>

namespace RemoteReference {
// The parts of "user@host:path"; false for anything else (a local path never is one).
bool split(const QString& name, QString& user, QString& host, QString& path);
// The working copy's path of a remote file reference.
QString workingCopyOf(const QString& user, const QString& host, const QString& path);
// Starts the connection (folder) or download (file) of a reference or of a working copy's own
// path through the remote sites; false when the name is neither, or (said in a message) when
// there are no remote sites yet.
bool open(const QString& name);
} // namespace RemoteReference
