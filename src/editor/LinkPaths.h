#pragma once
// Links of a document resolved to paths.
#include <QString>

class DocEditor;

// A link of a document resolved against the document's folder: `path` the full path ("" for a
// link that is no path name), `anchor` the "#..." part. The process's current folder is not
// touched, so this may run on any thread.
void resolveLinkPath(const QString& link, const QString& baseFolder, QString& anchor, QString& path);
