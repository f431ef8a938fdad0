#pragma once
// The folder the active document's relative names are taken against. The caller hands in the
// active document's file when it is saved (empty for none, or for a new, unsaved document).
#include <QString>

// The saved document's folder, else the data folder; `keep` keeps one trailing "/". A saved
// document whose folder is gone says so (m[71]) and gets the data folder.
QString documentBaseFolder(const QString& activeSavedFile, bool keep = true);
// The remote folder address ("user@host:/path/") of a saved remote working copy, whose
// address is given, else documentBaseFolder.
QString documentFolderOrRemote(const QString& activeSavedFile, const QString& remoteAddress, bool keep, bool localOnly);
