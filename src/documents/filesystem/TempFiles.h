#pragma once
// Temporary files of the program, each created exclusively in a private folder.
#include <QByteArray>
#include <QString>
#include <functional>

// saveTempFile: the text as UTF-16 with a byte-order mark, CR LF, in a new file of its own
// named after setting 31 ("tmp") with the extension, created exclusively in a private
// (0700) folder below `folder` (default: the program's "Data" folder).
bool saveTempFile(const QString& extension, const QString& text, QString& fileName, const QString& folder = QString());
