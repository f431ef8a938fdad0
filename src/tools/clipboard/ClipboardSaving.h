#pragma once
// Saving what the clipboard holds as a file: its kind (a copied file, text or a picture) and the
// file written for it.
#include <QString>

class QMimeData;
class RemoteSites;

namespace clipboardsave {
// "HDROP" for copied local files (their first one in `firstFile`), "TEXT" for text, "BITMAP" for
// a picture; "" when the clipboard holds none of them. Copied files come first: a file manager
// also puts their names on the clipboard as text.
QString kindOf(const QMimeData* data, QString* firstFile = nullptr);
// Writes the content to `target`: the copied file itself, the text as UTF-16 with a byte-order
// mark, or the picture in the format the extension names. False (with `error`) when no file was
// made; a kind that has no file form makes none.
bool save(const QString& kind, const QMimeData* data, const QString& target, QString* error = nullptr);
// A folder written "user@host:folder" (an "@" before the first ":", after a user name without
// "/") names a remote site; a local path such as "/home/a@b/x:y" does not.
bool isRemoteFolder(const QString& folder);
// Saves to the remote file `remoteName` ("user@host:path"): the content is written to the file's
// working copy, which then goes to the site. `localCopy` gets the working copy once it is
// written. False (with `error`) when the name is refused, no file was made or the site did not
// take it.
bool saveToSite(const QString& kind, const QMimeData* data, const QString& remoteName, RemoteSites& sites, QString* localCopy,
                QString* error = nullptr);
} // namespace clipboardsave
