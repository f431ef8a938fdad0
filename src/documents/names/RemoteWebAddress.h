#pragma once
// The web address of a local working copy of a remote site's file, as the preview opens it.
#include <QString>

// `siteAddress`: the site's address for the file (its web address and the file's path below
// the site root); empty when the file is no working copy. Without a browser prefix the result
// is that address, or the file name when empty; with one and `toFolder`, the address of the
// file's folder (cut back to its last "/").
QString remoteWebUrl(const QString& fileName, const QString& siteAddress, bool toFolder, const QString& prefixes = QString());

// The same for a document's file, its site address asked of the remote sites' profiles.
QString documentWebAddress(const QString& fileName, bool toFolder);
